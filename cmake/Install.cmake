# The help and the stand-in faces are built into the programs, so these seven files are all there is.
set(private_libraries ${CMAKE_INSTALL_LIBDIR}/pellmark)
file(RELATIVE_PATH libraries_from_programs /${CMAKE_INSTALL_BINDIR} /${private_libraries})

set(programs pellrun pellmark pictor pictorun KVFax)
set_target_properties(${programs} PROPERTIES INSTALL_RPATH $ORIGIN/${libraries_from_programs})
set_target_properties(KvTools Skein PROPERTIES INSTALL_RPATH $ORIGIN)

install(TARGETS ${programs} KvTools Skein LIBRARY DESTINATION ${private_libraries})

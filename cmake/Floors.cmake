# add_floor(<target> [SHARED] SOURCES <files> [USES <targets>] [PRIVATE_USES <targets>])
#
# The library of the current folder. Its headers are included as "<folder>/<header>" through a link
# that only the target and its users can see, so an upward include does not compile.
function(add_floor target)
    cmake_parse_arguments(arg "SHARED" "" "SOURCES;USES;PRIVATE_USES" ${ARGN})
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME folder)
    set(window ${PROJECT_BINARY_DIR}/include/${folder})
    file(MAKE_DIRECTORY ${window})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${window}/${folder} SYMBOLIC)

    if(arg_SHARED)
        add_library(${target} SHARED ${arg_SOURCES})
    else()
        add_library(${target} STATIC ${arg_SOURCES})
    endif()
    target_include_directories(${target} PUBLIC ${window})
    target_link_libraries(${target} PUBLIC ${arg_USES} PRIVATE ${arg_PRIVATE_USES})
endfunction()

# add_floor_tests(<name> SOURCES <files> [USES <targets>] [RUNS <programs>])
#
# The test program <name>_tests. Every test runs in a process of its own, labelled <name>.
function(add_floor_tests name)
    cmake_parse_arguments(arg "" "" "SOURCES;USES;RUNS" ${ARGN})
    add_executable(${name}_tests ${arg_SOURCES})
    target_link_libraries(${name}_tests PRIVATE test_main ${arg_USES})
    if(arg_RUNS)
        add_dependencies(${name}_tests ${arg_RUNS})
    endif()
    gtest_discover_tests(${name}_tests
        TEST_PREFIX ${name}.
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        NO_PRETTY_VALUES
        PROPERTIES LABELS ${name} TIMEOUT 600)
endfunction()

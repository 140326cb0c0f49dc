#pragma once

struct JobOptions;
struct StartSettings;

// The jobs of one command line, printed silently or opened in windows as its options say.

// The merge file, once for each template of the override list.
void RunMerge(const JobOptions& options, const StartSettings& start);

// The named capture file, else the first free one of the spool folder. After printing a named file
// silently, a resident instance goes on with the rest of the spool folder.
void RunBatch(const JobOptions& options, const StartSettings& start);

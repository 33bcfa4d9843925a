// The file layer's archive lookup: a path inside an archive opens as if the loose file existed.
#pragma once

namespace kit {

// 1: the path is served by an archive and *data (malloc'd, the caller frees) holds the member's
// *size bytes; -1: an archive serves the path but cannot give the file (the loose file is not
// tried); 0: no archive serves the path.
// A member larger than max_bytes is refused (-1, one line naming it as what) before it is read.
int archive_open(const char* path, unsigned char** data, long long* size, long long max_bytes,
                 const char* what);
void archive_end();  // closes every archive (and forgets which folders had none)

}  // namespace kit

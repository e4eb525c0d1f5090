// A recording stand-in for the file-system calls of saves (app/file_os.h),
// linked into the unit tests in place of the real ones: each call is noted
// as a line, then made, unless the test asked for that kind of call to fail.
#pragma once

#include <cerrno>
#include <string>
#include <vector>

namespace file_os_record {

struct Record {
    std::vector<std::string> calls;  // "open NAME", "write NAME BYTES", "fsync NAME", "rename FROM TO",
                                     // "sync-folder FOLDER"; names without the folders above them
    std::string fail;                // one of those calls' first words: such calls fail instead
    int fail_errno = EIO;            // the errno they fail with
};
extern Record record;

// Forgets the calls so far; nothing fails.
void reset();

}  // namespace file_os_record

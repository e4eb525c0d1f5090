// The operating-system calls behind the handheld layer, kept apart so that a
// test can link a recording stand-in and check their order without running them.
#pragma once

int os_run_command(const char* command);                        // system()
bool os_device_present(const char* path);                       // open read-write, close
void os_replace_process(const char* dir, const char* program);  // chdir, then execl
int os_flush_cache(char* begin, char* end);                     // the ARM cache-flush call; nothing elsewhere

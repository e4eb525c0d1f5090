// The 373-byte level file: header, the 15x15 field, sheep slots 0..6 and the
// rules, little-endian. The designer's save screen writes it; the level
// browser reads it.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int LEVEL_FILE_SIZE = 373;
constexpr int LEVEL_FILE_MIN_SIZE = 229;  // header and field; sheep and rules may be cut short
constexpr int FILE_SHEEP_SLOTS = 7;       // slots 0..6 are stored
constexpr int LEVEL_NAME_AT = 354;        // the level's name, 19 bytes
constexpr const char* CUSTOM_LEVEL_FOLDER = "/fenceline/customlevels/";

// The lines a failed read or write prints.
constexpr const char* CANNOT_OPEN_FILE = "Cannot open file.";
constexpr const char* WRITE_ERROR = "Write error.";
constexpr const char* READ_ERROR = "Read error.";

// The level in memory as file bytes.
void level_to_bytes(uint8_t out[LEVEL_FILE_SIZE]);
// Takes a file's first `size` bytes (at least LEVEL_FILE_MIN_SIZE) into the
// level in memory: the field is replaced, the sheep slots and the rules only
// as far as the bytes reach.
void level_from_bytes(const uint8_t* bytes, size_t size);

// Writes the level in memory to start_directory + folder + file_name, creating
// the folder if missing. The old file is replaced only by a complete new one.
// On failure prints "Cannot open file." or "Write error." and returns false;
// `said`, when given, gets the line printed, or nullptr after a success.
bool write_level_file(const char* folder, const char* file_name, const char** said = nullptr);

// Something (a file, a folder, a link) already stands at
// start_directory + folder + file_name.
bool level_file_exists(const char* folder, const char* file_name);

// Reads start_directory + folder + file_name into the level in memory and
// rebuilds the preview. On failure prints "Cannot open file." or
// "Read error.", leaves the level and the preview as they were and returns false.
bool read_level_file(const char* folder, const char* file_name);
// read_level_file from the custom-level folder.
bool read_custom_level(const char* file_name);

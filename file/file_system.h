#pragma once

#include <string>
#include <string_view>

// The operating system's part of saving a file, from file_system_posix.cpp
// or file_system_windows.cpp. Files are C runtime file numbers; a call that
// fails leaves its reason in errno.

// Opens `path` for writing without emptying it: an existing file only, or
// with `create` also a new one, as opening with "wb" would make it. -1 when
// it cannot be opened.
int OpenForWriting(const char* path, bool create);

// Makes the file `path` only where no file or link has that name, so a link
// planted there is never followed. -1 when it cannot be made (EEXIST: the
// name is taken).
int CreateNewFile(const char* path);

// Whether the file open as `fd` (named `path`) may be replaced by a new one
// with nobody the wiser: a regular file with one name (on POSIX systems also
// the saving user's own).
bool MayReplace(const char* path, int fd);

// The file `path` names at the end of its links, where a new file must be
// made so that a link stays a link: `path` itself when it is not a link.
// False for a link that leads nowhere.
bool FinalPath(const char* path, std::string& final);

// What separates folders in a path, and a number of this process, for the
// name of a new file beside another.
extern const char kFolderSeparators[];
unsigned long ThisProcess();

// Gives the new file `fd` what the file open as `old` allows others to do
// with it (group and permission bits).
bool TakeAccessOf(int fd, int old);

// Empties a file on disk; a device or a pipe is left as it is.
bool EmptyFile(int fd);
bool WriteAllOf(int fd, std::string_view text);
// Waits until what was written is on the disk itself.
bool SyncToDisk(int fd);
bool CloseFile(int fd);
void RemoveFile(const char* path);

// Puts the file `from` in the place of `to` in one step, replacing it.
bool MoveOver(const char* from, const char* to);

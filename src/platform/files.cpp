#include "platform/files.h"

#include <cstdio>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace velgrin {
namespace {

#ifdef _WIN32
struct FileId {
  DWORD volume = 0;
  DWORD indexHigh = 0;
  DWORD indexLow = 0;
};

// Windows' stat gives no inode; the open file's information has its index.
bool file_id(const char* path, FileId& id) {
  HANDLE file = CreateFileA(path, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  bool known = GetFileInformationByHandle(file, &info) != 0 && GetFileType(file) == FILE_TYPE_DISK &&
               (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  CloseHandle(file);
  if (!known) return false;
  id.volume = info.dwVolumeSerialNumber;
  id.indexHigh = info.nFileIndexHigh;
  id.indexLow = info.nFileIndexLow;
  return true;
}

bool operator==(const FileId& a, const FileId& b) {
  return a.volume == b.volume && a.indexHigh == b.indexHigh && a.indexLow == b.indexLow;
}
#else
struct FileId {
  dev_t device = 0;
  ino_t inode = 0;
};

bool file_id(const char* path, FileId& id) {
  struct stat info;
  if (stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  id.device = info.st_dev;
  id.inode = info.st_ino;
  return true;
}

bool operator==(const FileId& a, const FileId& b) { return a.device == b.device && a.inode == b.inode; }
#endif

}  // namespace

bool same_existing_file(const char* a, const char* b) {
  if (!a || !b) return false;
  FileId first;
  FileId second;
  return file_id(a, first) && file_id(b, second) && first == second;
}

void remove_regular_file(const char* path) {
  FileId id;
  if (path && file_id(path, id)) std::remove(path);
}

}  // namespace velgrin

#pragma once
#include <cstdio>
#include <string>

namespace exporting {

// The one export file: opened by the save dialog, written and closed by the
// article export in the same step of the pager.
struct SaveFile {
  std::FILE* file = nullptr;
  std::string name;           // as typed, in code page 437
  std::string path;           // the same name in UTF-8, as created on disk
  bool regular_file = false;  // only a regular file is removed after a failed write
};

}  // namespace exporting

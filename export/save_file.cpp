#include "export/save_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "console/cp437.h"

namespace exporting {
namespace {

// As many links as the system itself follows in one name.
constexpr int MAX_LINKS = 40;
// Room left in a directory entry for the new file's dot and ending.
constexpr std::size_t MAX_BASE = NAME_MAX - 16;

// Tab, line feed, Ctrl-A and the like make names nobody can type again; the
// old system refused them too.
bool has_control_bytes(std::string_view name) {
  for (char ch : name) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  return false;
}

std::string directory_of(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows symbolic links to the name the bytes finally go to, which may not
// exist yet (a dangling link creates its target), so that the new file is
// made beside it and the link stays a link. False on a loop.
bool follow_links(std::string& path) {
  for (int links = 0; links < MAX_LINKS; ++links) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
    char target[PATH_MAX];
    const ssize_t length = readlink(path.c_str(), target, sizeof target);
    if (length <= 0 || length == static_cast<ssize_t>(sizeof target)) return false;
    const std::string link(target, static_cast<std::size_t>(length));
    path = link[0] == '/' ? link : directory_of(path) + "/" + link;
  }
  return false;
}

mode_t new_file_mode() {
  const mode_t mask = umask(0);  // reading the mask means setting it: put it back
  umask(mask);
  return 0666 & ~mask;
}

// The new file, hidden beside the target, readable by its owner alone until
// it takes the old file's owner and permission bits (or a new file's).
bool create_new_file(SaveFile& save, const struct stat* old) {
  const std::string base = save.path.substr(save.path.rfind('/') + 1).substr(0, MAX_BASE);
  std::string pattern = directory_of(save.path) + "/." + base + ".XXXXXX";
  const int fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return false;
  if (old) {
    // Only root may give a file away; anyone else keeps it as their own.
    if (fchown(fd, old->st_uid, old->st_gid) != 0) {
    }
  }
  if (fchmod(fd, old ? old->st_mode & 07777 : new_file_mode()) != 0) {
    close(fd);
    unlink(pattern.c_str());
    return false;
  }
  save.fd = fd;
  save.new_path = pattern;
  return true;
}

// A reader that goes away or a file size limit must not end the program in
// the middle of a save: while it lives, they are write errors.
struct IgnoredSignal {
  explicit IgnoredSignal(int signo) : signo(signo) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(signo, &ignore, &old);
  }
  ~IgnoredSignal() { sigaction(signo, &old, nullptr); }
  IgnoredSignal(const IgnoredSignal&) = delete;
  IgnoredSignal& operator=(const IgnoredSignal&) = delete;

  int signo;
  struct sigaction old {};
};

bool write_all(SaveFile& save, console::Console& console) {
  std::string_view left = save.text;
  while (!left.empty()) {
    // A FIFO or a device that is not ready is waited for here, with signals acting.
    console.wait_writable(save.fd);
    const ssize_t written = write(save.fd, left.data(), left.size());
    if (written > 0)
      left.remove_prefix(static_cast<std::size_t>(written));
    else if (written == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK))
      return false;
  }
  return true;
}

// The rename itself is on the disk only once its directory is.
void sync_directory(const std::string& path) {
  const int fd = open(directory_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Fills `save` for `name`; false when it is refused.
bool open_into(SaveFile& save, const std::string& name) {
  save.name = name;
  if (has_control_bytes(name)) return false;
  // The name was typed in code page 437; on disk it is spelled in UTF-8.
  save.path = console::cp437_to_utf8(name);
  struct stat info {};
  if (stat(save.path.c_str(), &info) != 0) {
    // A new file, perhaps behind a dangling link; it fails where no directory is.
    return errno == ENOENT && follow_links(save.path) && save.path.back() != '/' &&
           create_new_file(save, nullptr);
  }
  if (S_ISDIR(info.st_mode)) return false;
  // Opened without blocking: a FIFO that nobody reads is refused at once, and
  // a device waiting for a carrier does not hold the reader.
  const int fd = open(save.path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  if (!S_ISREG(info.st_mode)) {
    save.fd = fd;  // a device or a FIFO: written in place
    return true;
  }
  // An existing file: the open only showed that the user may write it.
  close(fd);
  return follow_links(save.path) && create_new_file(save, &info);
}

}  // namespace

SaveFile::SaveFile(SaveFile&& other) noexcept
    : fd(std::exchange(other.fd, -1)),
      name(std::move(other.name)),
      path(std::move(other.path)),
      new_path(std::exchange(other.new_path, {})),
      text(std::move(other.text)) {}

SaveFile& SaveFile::operator=(SaveFile&& other) noexcept {
  if (this != &other) {
    discard_save_file(*this);
    fd = std::exchange(other.fd, -1);
    name = std::move(other.name);
    path = std::move(other.path);
    new_path = std::exchange(other.new_path, {});
    text = std::move(other.text);
  }
  return *this;
}

SaveFile::~SaveFile() {
  discard_save_file(*this);
}

std::optional<SaveFile> open_save_file(const std::string& name) {
  SaveFile save;
  if (!open_into(save, name)) return std::nullopt;
  return save;
}

bool finish_save_file(SaveFile& save, console::Console& console) {
  const IgnoredSignal broken_pipe(SIGPIPE);
  const IgnoredSignal file_too_large(SIGXFSZ);
  bool written;
  try {
    written = write_all(save, console) && (save.new_path.empty() || fsync(save.fd) == 0);
  } catch (...) {
    discard_save_file(save);
    throw;
  }
  written = close(save.fd) == 0 && written;
  save.fd = -1;
  if (!save.new_path.empty()) {
    written = written && rename(save.new_path.c_str(), save.path.c_str()) == 0;
    if (written) {
      save.new_path.clear();
      sync_directory(save.path);
    }
  }
  discard_save_file(save);
  return written;
}

void discard_save_file(SaveFile& save) {
  if (save.fd >= 0) close(save.fd);
  save.fd = -1;
  if (!save.new_path.empty()) unlink(save.new_path.c_str());
  save.new_path.clear();
  save.text.clear();
}

}  // namespace exporting

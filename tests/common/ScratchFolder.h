// A fresh folder for a test's files, removed with everything in it afterwards.
#pragma once

#include <string>

namespace testutil {

// Made under the folder `parent` when given, else under the system's
// temporary folder; Root() is its canonical absolute path. The destructor
// removes the whole tree, after giving the owner back full rights on every
// folder in it, so tests may lock folders they make.
class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& parent = {});
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Root() const { return root_; }
    // The absolute path of `name` (relative, '/' separated) in the folder.
    std::string Path(const std::string& name) const { return root_ + "/" + name; }
    // Writes `bytes` to the file `name`, exactly as spelled, making its parent
    // folders; returns its absolute path. Throws when the file cannot be written.
    std::string Write(const std::string& name, const std::string& bytes) const;

  private:
    std::string root_;
};

// A folder held in memory (/dev/shm), as a parent for scratch folders that
// are written thousands of times, or an empty string when there is none: a
// file system on a disk writes back a file at once when it is emptied or
// replaced by a rename, a wait on the disk for each write.
std::string MemoryFolder();

}  // namespace testutil

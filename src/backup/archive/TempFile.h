#pragma once

#include <filesystem>
#include <string>

// Creates a new, uniquely named hidden file in the folder dirFd for writing, readable by its
// owner only (archives and restored files hold the congregation's data); nothing is ever
// overwritten. The file stays locked while it is open, so that no other run takes it for a
// leftover. Returns its descriptor (or -1) and its name.
int createTempFileAt(int dirFd, std::string& name);

// Removes the temporary files that runs killed before they could clean up left in a folder:
// only names of the tool's own pattern (".sw" + 12 hex digits + ".tmp"), only plain files, and
// only those no running copy of the tool still holds.
void removeLeftoverTempFilesAt(int dirFd);
void removeLeftoverTempFiles(const std::filesystem::path& folder);

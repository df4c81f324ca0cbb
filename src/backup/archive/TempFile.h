#pragma once

#include <string>

// Creates a new, uniquely named hidden file in the folder dirFd for writing, readable by its
// owner only (archives and restored files hold the congregation's data); nothing is ever
// overwritten. Returns its descriptor (or -1) and its name.
int createTempFileAt(int dirFd, std::string& name);

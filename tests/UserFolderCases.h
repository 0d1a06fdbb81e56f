#pragma once
// The ways the system may name no usable folder for the user's application
// data: a folder path longer than paths usually are, and a user without a
// home (a container run under a user the user database does not know, with
// no HOME set).

#include <algorithm>
#include <pwd.h>
#include <string>
#include <unistd.h>

// A folder path below root of exactly length characters (when length
// leaves room for a name), in names of at most 200 characters.
inline std::string LongFolder(const std::string& root, size_t length)
{
	std::string path = root;
	while (path.size() + 1 < length)
		path += "/" + std::string(std::min<size_t>(200, length - path.size() - 1), 'd');
	return path;
}

// Forgets XDG_DATA_HOME and HOME and makes this process's real user one the
// user database does not know, as the game looks the user up. The process
// keeps root's powers, so it still meets the test's files as the test made
// them. False when no unknown user was found or the change failed.
inline bool BecomeUnknownUserWithoutHome()
{
	unsetenv("XDG_DATA_HOME");
	unsetenv("HOME");
	for (uid_t user = 61000; user < 62000; ++user)
		if (!getpwuid(user))
			return setreuid(user, static_cast<uid_t>(-1)) == 0 && getuid() == user;
	return false;
}

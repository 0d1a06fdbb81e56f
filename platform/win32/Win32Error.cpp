/*
 * Keeps each thread's last error as a pair: the Windows code that callers test and the errno that
 * explains it. Both setters write both halves, so DescribeLastError cannot join a new code to an
 * older failure's reason.
 */
#include "platform/win32/Win32Error.h"

#include <cerrno>
#include <cstring>

namespace
{
thread_local DWORD t_lastError = ERROR_SUCCESS;
// The system's error number behind the last error; 0 when there is none.
thread_local int t_lastErrno = 0;

// The system's error number a code set by itself stands for; 0 for none.
int ErrnoOfCode(DWORD code)
{
	switch (code)
	{
	case ERROR_FILE_NOT_FOUND:
	case ERROR_PATH_NOT_FOUND: return ENOENT;
	case ERROR_ACCESS_DENIED: return EACCES;
	case ERROR_INVALID_HANDLE: return EBADF;
	case ERROR_NOT_ENOUGH_MEMORY: return ENOMEM;
	case ERROR_SHARING_VIOLATION: return EBUSY;
	case ERROR_HANDLE_DISK_FULL:
	case ERROR_DISK_FULL: return ENOSPC;
	case ERROR_FILE_EXISTS:
	case ERROR_ALREADY_EXISTS: return EEXIST;
	case ERROR_INVALID_PARAMETER: return EINVAL;
	default: return 0;
	}
}
}

DWORD GetLastError()
{
	return t_lastError;
}

void SetLastError(DWORD code)
{
	t_lastError = code;
	t_lastErrno = ErrnoOfCode(code);
}

void SetLastErrorFromErrno(int error)
{
	DWORD code;
	switch (error)
	{
	case 0: code = ERROR_SUCCESS; break;
	case ENOENT: code = ERROR_FILE_NOT_FOUND; break;
	case ENOTDIR: code = ERROR_PATH_NOT_FOUND; break;
	case EACCES:
	case EPERM:
	case EROFS: code = ERROR_ACCESS_DENIED; break;
	case EBADF: code = ERROR_INVALID_HANDLE; break;
	case ENOMEM: code = ERROR_NOT_ENOUGH_MEMORY; break;
	case EBUSY:
	case ETXTBSY: code = ERROR_SHARING_VIOLATION; break;
	case ENOSPC: code = ERROR_DISK_FULL; break;
	case EEXIST: code = ERROR_ALREADY_EXISTS; break;
	case EINVAL: code = ERROR_INVALID_PARAMETER; break;
	// An errno not listed, such as EIO, gets this general code, while t_lastErrno below still
	// keeps EIO for the description.
	default: code = 0x1F; break; // a device that does not work
	}
	t_lastError = code;
	t_lastErrno = error;
}

std::string DescribeLastError()
{
	if (t_lastError == ERROR_SUCCESS)
		return "no error";
	// Reached for codes that ErrnoOfCode does not list, for example 131 set through SetLastError.
	if (t_lastErrno == 0)
		return "unknown reason";
	char buffer[256];
	// Uses the GNU strerror_r, whose returned pointer need not point into buffer.
	return strerror_r(t_lastErrno, buffer, sizeof(buffer));
}

#pragma once
// Tests run as root, whom a folder's permissions do not stop from writing
// in it. A test that needs a read-only folder takes that power from the
// process that must meet the folder: from then on it, and every program it
// starts, is refused as an ordinary user is.

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

// Takes the power to write past permissions (CAP_DAC_OVERRIDE) from this
// process and from the programs it starts. True when the process now meets
// permissions as an ordinary user does (one who is not root always does).
inline bool MeetPermissionsAsAnyUser()
{
	if (geteuid() != 0)
		return true;
	__user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
	__user_cap_data_struct data[2] = {};
	if (prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE) != 0 || syscall(SYS_capget, &header, data) != 0)
		return false;
	data[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
	data[0].permitted &= ~(1u << CAP_DAC_OVERRIDE);
	return syscall(SYS_capset, &header, data) == 0;
}

#pragma once
// The system's refusal of every new thread, for as long as the object lives.

#include "engine/foundation/ThreadTestSupport.h"

class cRefusedThreads
{
public:
	cRefusedThreads() { ThreadTest::RefuseNewThreads(true); }
	~cRefusedThreads() { ThreadTest::RefuseNewThreads(false); }
	cRefusedThreads(const cRefusedThreads&) = delete;
	cRefusedThreads& operator=(const cRefusedThreads&) = delete;
};

#pragma once
// A hook of the thread base for tests: the system's refusal of a new thread
// (at its limit of threads, or without room for a stack) on demand, so that
// the owners' ways on without their threads can be run.

namespace ThreadTest
{
// While set, every cThread made is refused as such a system refuses it (at
// once, without the retries of a refusal that may pass).
void RefuseNewThreads(bool refuse);
}

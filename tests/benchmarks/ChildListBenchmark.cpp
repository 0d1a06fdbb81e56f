// Collecting 40,000 numbered children ("button_0", "button_1", ...) in one
// pass over the list against looking them up one number at a time by name,
// the plain way, which scans the list once per number. Both collections
// are compared before timing. Prints both medians, their ratio and the
// target.

#include "engine/scene/cChildList.h"
#include "engine/scene/cSceneObject.h"

#include "benchmarks/cSummaryReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
const int kChildren = 40000;
const char* const kPrefix = "button_";

// The children, numbered in order, and a later namesake of the first,
// which neither collection takes.
cSceneObject& Parent()
{
	static cSceneObject* root = [] {
		auto* parent = new cSceneObject("root", nullptr);
		for (int n = 0; n < kChildren; ++n)
			new cSceneObject(kPrefix + std::to_string(n), parent);
		new cSceneObject(std::string(kPrefix) + "0", parent);
		return parent;
	}();
	return *root;
}

std::vector<cSceneObject*> CollectInOnePass()
{
	std::vector<cSceneObject*> found;
	Parent().GetChildList().CollectNumberedChildren(found, kPrefix, 0);
	return found;
}

std::vector<cSceneObject*> LookUpEachNumber()
{
	std::vector<cSceneObject*> found;
	const cChildList& list = Parent().GetChildList();
	for (int n = 0;; ++n)
	{
		cSceneObject* child = list.FindChild(kPrefix + std::to_string(n));
		if (!child)
			return found;
		found.push_back(child);
	}
}

void CollectNumbered(benchmark::State& state)
{
	for (auto _ : state)
		benchmark::DoNotOptimize(CollectInOnePass());
}

void LookUpNumbered(benchmark::State& state)
{
	for (auto _ : state)
		benchmark::DoNotOptimize(LookUpEachNumber());
}

BENCHMARK(CollectNumbered)->Unit(benchmark::kMillisecond);
BENCHMARK(LookUpNumbered)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
	const std::vector<cSceneObject*> collected = CollectInOnePass();
	if (!SameOutput(collected.size() == size_t(kChildren) && collected == LookUpEachNumber(), "Numbered children"))
		return 1;
	cSummaryReporter reporter;
	if (!RunWithSummary(argc, argv, reporter))
		return 1;
	printf("\n");
	// One pass and a hash map against a scan of the list per number: at
	// 40,000 children the pass takes a small fraction of the scans.
	reporter.PrintTimeRatio("Collecting 40,000 numbered children against looking each number up", "CollectNumbered",
		"LookUpNumbered", 0.01);
	const double pass = reporter.Median("CollectNumbered");
	if (pass > 0)
		printf("  one pass: %.1f ms, %.1f million children/s\n", pass * 1e3, kChildren / pass / 1e6);
#if !defined(__OPTIMIZE__)
	printf("This build is not optimised: build with CMAKE_BUILD_TYPE Release or RelWithDebInfo to measure.\n");
#endif
	benchmark::Shutdown();
	return 0;
}

// The input fixture leaves no input manager behind: a button still down in
// it would be read by the next test that asks for the input manager.

#include "InputManagerFixture.h"

namespace
{
class cFixtureRun : public cInputManagerFixture
{
public:
	void TestBody() override {}

	// One test's life: set up, input read for a few frames, torn down.
	void Run()
	{
		SetUp();
		ASSERT_FALSE(HasFatalFailure());
		StartInput();
		EXPECT_TRUE(cInputManager::Exists());
		TearDown();
	}
};
}

TEST(cInputManagerFixture, LeavesNoInputManagerToTheNextTest)
{
	cFixtureRun run;
	run.Run();
	EXPECT_FALSE(cInputManager::Exists());
}

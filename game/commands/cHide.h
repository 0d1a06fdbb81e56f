/*
 * Builds on cVisibilityCommand, adding only the keyword, the call that starts the work and the
 * change made to a single object.
 */
#pragma once
// "hide": hides the named objects.

#include "game/commands/cVisibilityCommand.h"

class cHide : public cVisibilityCommand
{
public:
	using cVisibilityCommand::cVisibilityCommand;

	void Execute() override;
	std::string GetName() const override { return "hide"; }

protected:
	void Apply(cSceneObject& object) override;
};

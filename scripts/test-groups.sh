# Sourced by the test scripts: the tests CTest runs apart from the others.
# Tests that read the real screen run alone after the others: a window of a
# test running beside them would cover what they read. So do the tests that
# let the pointer move on within one long frame: the pointer is the
# display's, and a test beside them moving it would move theirs. So do the
# tests that send a key and a click once to land in one frame: a window of
# a test beside them taking the focus would take the batch. So does the
# test that waits for the display's event of the pointer entering a window
# it shows: a window of a test beside it shown over the pointer would take it.
screen_tests='^cGraphicsFullScreen\.|^cInputManagerHeldPointer\.|InTheSameLongFrame|AtAThirdOfASecondPerFrame|WhenThePointerMovesOnBeforeTheNextFrame|^cHelpManagerTest\.AKeyPressedInTheFrameOfTheEndingClickIsTypedOnce|^Win32Window\.TheCursorStaysWhereThePointerIs'
# The play-through's stories, each a whole game at a player's pace.
story_tests='^(Playthrough|PlaythroughHall)\.'

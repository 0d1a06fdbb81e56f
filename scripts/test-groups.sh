# Sourced by the test scripts: the tests CTest runs apart from the others.
# Tests that read the real screen run alone after the others: a window of a
# test running beside them would cover what they read. So do the tests that
# let the pointer move on within one long frame: the pointer is the
# display's, and a test beside them moving it would move theirs.
screen_tests='^cGraphicsFullScreen\.|^cInputManagerHeldPointer\.|InTheSameLongFrame|AtAThirdOfASecondPerFrame|WhenThePointerMovesOnBeforeTheNextFrame'
# The play-through's stories, each a whole game at a player's pace.
story_tests='^(Playthrough|PlaythroughHall)\.'

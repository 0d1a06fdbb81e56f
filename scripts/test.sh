#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless: a virtual
# X display for the window and OpenGL, SDL's dummy driver for sound.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
export SDL_AUDIODRIVER=dummy
export LIBGL_ALWAYS_SOFTWARE=1
jobs=${JOBS:-$(nproc)}
# The tests of scripts/test-groups.sh that need the display to themselves
# run alone after the others. The play-through's stories run last, two at a
# time: each drives a whole game at a player's pace, and fails when one of
# its frames outside loading lasts over a second, which a machine crowded
# by the other tests would cause.
. scripts/test-groups.sh
xvfb-run -a -s "-screen 0 1920x1200x24 -noreset" sh -c "
  ctest --test-dir build --output-on-failure -j $jobs -E '$screen_tests|$story_tests' &&
  ctest --test-dir build --output-on-failure -R '$screen_tests' &&
  ctest --test-dir build --output-on-failure -j 2 -R '$story_tests'"
# Each test program also runs whole, all its tests in one process one after
# another, on a display of its own: what a test leaves behind in the process
# or on the display (singletons, registries, the graphics device, windows)
# must not change the tests after it. The play-through and the content
# tests run only under CTest: their stories and checks are slow (minutes
# each in a row), and they start the game or the generator, or a fresh copy
# of the test program, for their work anyway.
# Then each runs whole once more in a shuffled order: a test that passes
# only after (or before) another fails here. Each run takes another order,
# its seed taken from the clock and printed; ZV2_TEST_SEED sets the seed, so
# that a failing order can be run again.
# The runs are independent, so they run side by side, each on a display of
# its own (apart server numbers, so that no two take the same one); each
# run's output is printed whole once all have ended.
seed=${ZV2_TEST_SEED:-$(( $(date +%s) % 99999 + 1 ))}
runs=()
for program in engine_tests game_tests platform_tests fuzz_tests; do
  runs+=("Whole run: $program|$program")
  runs+=("Shuffled run: $program, seed $seed|$program --gtest_shuffle --gtest_random_seed=$seed")
done
logs=build/tests/whole-runs
rm -rf "$logs" && mkdir -p "$logs"
pids=()
for i in "${!runs[@]}"; do
  command=${runs[$i]#*|}
  (cd build/tests && exec xvfb-run -a -n $((200 + 10 * i)) -s "-screen 0 1920x1200x24 -noreset" \
    ./$command --gtest_brief=1) >"$logs/$i.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!runs[@]}"; do
  status=0
  wait "${pids[$i]}" || status=$?
  echo "${runs[$i]%%|*}"
  cat "$logs/$i.log"
  if [ "$status" -ne 0 ]; then
    echo "${runs[$i]%%|*}: failed with exit code $status"
    failed=1
  fi
done
exit "$failed"

# What every program made of fuzz targets needs: the target registry, the
# headless game of the minigame and location targets, the writers of the
# seeds (the test fixtures' image writers and Ogg encoder, and the demo
# content that the content generator writes into the build folder) and the
# engine with the game.
file(GLOB ZV2_FUZZ_TARGETS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
pkg_check_modules(FUZZ_VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)

set(ZV2_FUZZ_DEMO ${CMAKE_BINARY_DIR}/fuzz-demo)
if(NOT TARGET zv2_fuzz_demo)
  # The generator may be built with the sanitizers: its libraries' leaks at
  # exit are not the content's.
  add_custom_command(OUTPUT ${ZV2_FUZZ_DEMO}/startup.txt
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:zv2_content> ${ZV2_FUZZ_DEMO}
    DEPENDS zv2_content VERBATIM)
  add_custom_target(zv2_fuzz_demo DEPENDS ${ZV2_FUZZ_DEMO}/startup.txt)
endif()

function(zv2_fuzz_support target)
  target_sources(${target} PRIVATE
    ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/support/FuzzTarget.cpp
    ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/support/FuzzGame.cpp
    ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../platform/d3dx9/ImageFixtures.cpp)
  target_include_directories(${target} PRIVATE
    ${CMAKE_CURRENT_FUNCTION_LIST_DIR}
    ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/..
    ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../engine
    ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../platform)
  target_link_libraries(${target} PRIVATE zv2_game PkgConfig::FUZZ_VORBISENC PkgConfig::PNG PkgConfig::JPEG)
  target_compile_definitions(${target} PRIVATE ZV2_FUZZ_DEMO="${ZV2_FUZZ_DEMO}")
  add_dependencies(${target} zv2_fuzz_demo)
endfunction()

#pragma once
// The logical screen everything is laid out on, and the scene's camera
// that shows it.

class cCamera;

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// An orthographic view of the logical screen, from (0, 0, -1800) towards
// the origin.
void SetSceneCamera(cCamera& camera);

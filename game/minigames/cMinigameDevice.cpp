/*
 * Plays a jigsaw in which the matrices the pieces have at construction are the solution. Showing
 * scatters the pieces with random turns; a left press takes up a loose one, each update carries it
 * with the cursor, and the next left press drops it and compares it with its start matrix. A piece
 * that fits is set to exactly that matrix and can no longer be taken. The puzzle is solved once no
 * loose piece is left.
 */
#include "game/minigames/cMinigameDevice.h"

#include "engine/foundation/Clamp.h"
#include "engine/foundation/Random.h"
#include "engine/foundation/cLog.h"
#include "engine/input/cInputManager.h"
#include "engine/scene/cCameraObject.h"
#include "engine/scene/cSceneManager.h"
#include "game/minigames/MinigameParts.h"

#include <algorithm>
#include <cmath>

namespace
{
// Twelve steps make a full turn, so turning one way reaches every step.
constexpr float kStepRadians = 0.017453292f * 30;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kSnapDistance = 10;
constexpr float kSnapDegrees = 30;
// Scattered pieces lie inside this part of the tray when they fit.
constexpr float kTrayLeft = 242, kTrayRight = 782, kTrayBottom = 194, kTrayTop = 574;
// The held piece's origin stays inside this part of the screen.
constexpr float kCursorLeft = 192, kCursorRight = 832, kCursorBottom = 144, kCursorTop = 624;
const char* const kRotate = "wire_rotate";
const char* const kConnect = "connect";

void SetColor(cSceneObject* piece, const sColor& colour)
{
	piece->GetTransform().SetColor(colour.r, colour.g, colour.b, colour.a);
}
const sColor kLoose(0.6f, 0.6f, 0.6f, 0.8f);
const sColor kHeld(0.8f, 0.8f, 0.8f, 0.9f);
const sColor kInPlace(1, 1, 1, 1);

// The angle in degrees between the matrix's first row and the vertical.
float TiltDegrees(const cMatrix& matrix)
{
	return cVector3d(matrix._11, matrix._12, matrix._13).AngleTo(cVector3d(0, 1, 0)) * kDegreesPerRadian;
}

bool IsPressed(int button)
{
	return cInputManager::GetInstance()->IsPressed(cInputManager::kMouseSlot, button);
}
}

cMinigameDevice::cMinigameDevice(cSceneObject* parent) : cMinigame("device", parent)
{
	GetChildList().CollectNumberedChildren(m_pieces, "mashine_", 1);
	if (m_pieces.empty())
		LOG(2, "device: no pieces \"mashine_1\"...");
	for (cSceneObject* piece : m_pieces)
	{
		// Must be read before the first showing scatters the pieces.
		m_starts.push_back(piece->GetTransform().GetLocalMatrix());
		// The smallest start depth, or 0 if none is below it: depths of -5 and 3 give a base of -5
		// and a lifted depth of -15.
		m_baseDepth = std::min(m_baseDepth, m_starts.back()._43);
	}
	m_liftedDepth = m_baseDepth - 10;
	m_connected.assign(m_pieces.size(), false);

	if (cSceneObject* background = GetChildList().FindChild("background"))
	{
		UpdateTransforms(true, true);
		ClipCameraTo(*this, *background);
	}
	else
		LOG(2, "device: no \"background\", the drawing is not clipped");
	MapSound(kRotate, kRotate);
	MapSound(kConnect, kConnect);
}

void cMinigameDevice::Show()
{
	cMinigame::Show();
	for (size_t index = 0; index < m_pieces.size(); ++index)
		Scatter(index);
	m_connected.assign(m_pieces.size(), false);
	m_held = -1;
}

void cMinigameDevice::Scatter(size_t index)
{
	// Turning begins from the start matrix, not the current one, so each showing leaves a piece 0
	// to 10 whole steps from its solution.
	cMatrix matrix = m_starts[index];
	for (int turns = Random() % 11; turns > 0; --turns)
		matrix.RotateZ(kStepRadians);
	// A piece without a box is placed by its origin.
	cBoundingBox box = m_pieces[index]->GetTransform().GetLocalBox();
	if (box.IsEmpty())
		box.SetFromPoints(cVector3d(0, 0, 0), cVector3d(0, 0, 0));
	// The box's own extent is taken off the tray's limits: a box from -50 to 50 leaves y between
	// 244 and 524.
	const float y = RandomFloatRange(kTrayBottom - box.min.y, kTrayTop - box.max.y);
	const float x = RandomFloatRange(kTrayLeft - box.min.x, kTrayRight - box.max.x);
	matrix.SetTranslation(cVector3d(x, y, m_baseDepth));
	m_pieces[index]->GetTransform().SetLocalMatrix(matrix);
	SetColor(m_pieces[index], kLoose);
}

void cMinigameDevice::Update(float dt)
{
	cMinigame::Update(dt);
	if (m_held >= 0)
		FollowCursor();
}

// Needs a held piece, since m_held is used as an index unchecked; both callers see to that.
void cMinigameDevice::FollowCursor()
{
	const cVector3d& cursor = cSceneManager::GetInstance()->GetPickRay().origin;
	cTransformNode& transform = m_pieces[m_held]->GetTransform();
	cMatrix matrix = transform.GetLocalMatrix();
	// A cursor at x = 100 leaves the piece at 192.
	matrix.SetTranslation(cVector3d(Clamp(cursor.x, kCursorLeft, kCursorRight),
		Clamp(cursor.y, kCursorBottom, kCursorTop), m_liftedDepth));
	transform.SetLocalMatrix(matrix);
}

bool cMinigameDevice::HandleInput()
{
	if (m_solved)
		return false;
	// The left button goes first: when both are pressed in one frame the piece is dropped, not
	// turned.
	if (IsPressed(cInputManager::kLeftButton))
	{
		if (m_held < 0)
			TakePiece();
		else
			ReleasePiece();
	}
	else if (m_held >= 0 && IsPressed(cInputManager::kRightButton))
	{
		cTransformNode& transform = m_pieces[m_held]->GetTransform();
		cMatrix matrix = transform.GetLocalMatrix();
		// Whatever the turn does to the position, FollowCursor sets it again in the next update
		// and before a release.
		matrix.RotateZ(kStepRadians);
		transform.SetLocalMatrix(matrix);
		PlaySound(kRotate, false, true);
	}
	return false;
}

void cMinigameDevice::TakePiece()
{
	// A piece dropped off its place keeps the lifted depth, so all loose pieces return to the base
	// depth before the next one is lifted.
	for (size_t index = 0; index < m_pieces.size(); ++index)
		if (!m_connected[index])
		{
			cTransformNode& transform = m_pieces[index]->GetTransform();
			cMatrix matrix = transform.GetLocalMatrix();
			matrix._43 = m_baseDepth;
			transform.SetLocalMatrix(matrix);
		}
	for (size_t index = 0; index < m_pieces.size(); ++index)
	{
		cSceneObject* piece = m_pieces[index];
		// Connected pieces are passed over, so they cannot block a loose piece lying on them.
		if (m_connected[index] || !piece->HitTestVisual(piece->GetLocalPickRay()))
			continue;
		m_held = int(index);
		piece->MoveInSiblings(false);
		SetColor(piece, kHeld);
		return;
	}
}

bool cMinigameDevice::FitsItsPlace(size_t index) const
{
	const cMatrix& start = m_starts[index];
	const cMatrix& now = m_pieces[index]->GetTransform().GetLocalMatrix();
	// Depth is left out because the piece is still lifted. Offsets of 6 and 7 give about 9.2 and
	// fit; 8 and 7 give about 10.6 and do not.
	const float distance = std::hypot(start._41 - now._41, start._42 - now._42);
	return distance < kSnapDistance && std::fabs(TiltDegrees(start) - TiltDegrees(now)) < kSnapDegrees;
}

void cMinigameDevice::ReleasePiece()
{
	// The piece goes down where the press is: in a slow frame the pointer
	// may have moved on from where the last update carried it.
	FollowCursor();
	const size_t index = size_t(m_held);
	// Cleared before the fit is tested, so the press ends the hold either way.
	m_held = -1;
	cSceneObject* piece = m_pieces[index];
	SetColor(piece, kLoose);
	if (!FitsItsPlace(index))
		return;
	// The exact matrix removes the remaining offset and tilt and brings the piece back from the
	// lifted depth.
	piece->GetTransform().SetLocalMatrix(m_starts[index]);
	SetColor(piece, kInPlace);
	m_connected[index] = true;
	PlaySound(kConnect, false, true);
	if (std::find(m_connected.begin(), m_connected.end(), false) == m_connected.end())
		Solve();
}

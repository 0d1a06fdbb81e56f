/*
 * Runs the real game without a display and plays it from a byte script. The first call of
 * StartFuzzGame builds the window, device, managers and in-game windows, and the other game
 * functions rely on it having run. PlayInput turns script bytes into synthesised mouse and key
 * events, and FuzzFrame carries these through the window's messages and the input poll to the
 * scene. The remaining helpers pack and unpack inputs, cut seed content out of the demo files and
 * swap resources in the index.
 */
#include "FuzzGame.h"

#include "FuzzTarget.h"

#include "engine/foundation/cMemoryStream.h"
#include "engine/foundation/cWin32Application.h"
#include "engine/foundation/cXmlDocument.h"
#include "engine/graphics/cGraphics.h"
#include "engine/graphics/cTextureResource.h"
#include "engine/input/cCursorManager.h"
#include "engine/input/cInputManager.h"
#include "engine/resources/cResource.h"
#include "engine/resources/cResourceManager.h"
#include "engine/resources/cTextManager.h"
#include "engine/scene/cCameraObject.h"
#include "engine/scene/cSceneManager.h"
#include "engine/sound/cSoundManager.h"
#include "game/minigames/MinigameEffect.h"
#include "game/panel/cGamePanel.h"
#include "game/play/GameObjectTypes.h"
#include "game/play/SceneCamera.h"
#include "game/play/cDialogManager.h"
#include "game/play/cGameApplication.h"
#include "game/screens/cHelpManager.h"
#include "platform/dinput/DInputKeys.h"
#include "platform/win32/Win32.h"
#include "platform/win32/Win32Input.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace
{
// The input, scene and cursor updates all advance by this fixed step, not by measured time, so the
// step does not depend on how fast the machine runs.
constexpr float kFrameTime = 0.05f;

// The keys an action can press.
const BYTE kKeys[] = {DIK_ESCAPE, DIK_RETURN, DIK_SPACE, DIK_BACK, DIK_1, DIK_1 + 1, DIK_1 + 2, DIK_1 + 8, DIK_F2,
	DIK_F2 + 3, DIK_F2 + 4, DIK_LEFT, DIK_UP, DIK_RIGHT, DIK_DOWN, DIK_TAB};

HWND Window()
{
	return Singletone<cWin32Application>::GetInstance()->GetWindowHandle();
}

void Pump()
{
	// PeekMessageA returns at once when the queue is empty, so this drains what is pending and
	// never waits for more.
	MSG message;
	while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
	{
		TranslateMessage(&message);
		DispatchMessageA(&message);
	}
}

void Send(INPUT input)
{
	SendInput(1, &input, sizeof(INPUT));
}

INPUT Mouse(DWORD flags)
{
	INPUT input{};
	input.type = INPUT_MOUSE;
	input.mi.dwFlags = flags;
	return input;
}

INPUT Key(BYTE code, bool down)
{
	INPUT input{};
	input.type = INPUT_KEYBOARD;
	input.ki.wScan = code;
	// With the scan code flag, SendInput takes the key from wScan and ignores the virtual key
	// field.
	input.ki.dwFlags = KEYEVENTF_SCANCODE | (down ? 0 : KEYEVENTF_KEYUP);
	return input;
}

// The offscreen display's cursor stays at its origin: the window moves so
// that the cursor lies on the client point.
void PlaceCursor(int x, int y)
{
	// For the client point (300, 200) the window goes to (-300, -200), which puts the screen's
	// origin on that point.
	MoveWindow(Window(), -x, -y, kScreenWidth, kScreenHeight, FALSE);
	Pump();
}

[[noreturn]] void Fail(const char* what)
{
	fprintf(stderr, "The game of the fuzz targets cannot start: %s\n", what);
	abort();
}

void Start()
{
	// The same display with or without an X server, and no window shown.
	setenv("SDL_VIDEODRIVER", "offscreen", 1);
	setenv("SDL_AUDIODRIVER", "dummy", 1);
	UseScratchSettingsFolder();
	cWin32Application* application = Singletone<cWin32Application>::GetInstance();
	sStartupParams params{nullptr, SW_HIDE, nullptr, "", false};
	cGraphics* graphics = Singletone<cGraphics>::GetInstance();
	sDisplaySettings settings;
	settings.windowed = true;
	// The device is only tried once the window exists, as the second call is skipped when the
	// first fails.
	if (!application->CreateMainWindow(params, "FuzzGame", "fuzz") || !graphics->CreateDevice(settings))
		Fail("no window or graphics device");
	graphics->SetScreenRect(0, 0, kScreenWidth, kScreenHeight);
	SendFocusChange(Window(), TRUE);
	Pump();
	if (!Singletone<cInputManager>::GetInstance()->Init(false))
		Fail("no input devices");
	cSceneManager* scene = Singletone<cSceneManager>::GetInstance();
	Singletone<cTextManager>::GetInstance();
	RegisterGameObjectTypes();
	Singletone<cSoundManager>::GetInstance();
	cResourceManager* resources = Singletone<cResourceManager>::GetInstance();
	for (const char* folder : {"data", "localization"})
	{
		std::string path = DemoPath(folder);
		// The engine is given its paths with backslashes, while DemoPath builds a host path.
		std::replace(path.begin(), path.end(), '/', '\\');
		resources->AddSource(path);
	}
	cGameApplication::LoadGameConfig();
	SetSceneCamera(scene->GetDefaultCamera()->GetCamera());
	Singletone<cCursorManager>::GetInstance()->SetCursor("cursor");
	// The in-game windows, as the loading window builds them.
	new cGamePanel(nullptr);
	// The pointers of these windows are not kept here, and nothing in this function deletes them.
	new cDialogManager(nullptr);
	new cHelpManager(nullptr);
	CreateMinigameEffect();
	FuzzFrame();
	FuzzFrame();
}

// A frame, and more while the button is not seen as the action left it
// (the mouse reader may take it a poll later).
void FrameWithButton(bool down)
{
	cInputManager* input = cInputManager::GetInstance();
	for (int attempt = 0; attempt < 5; ++attempt)
	{
		FuzzFrame();
		// Stops at the first frame that shows the wanted state. After five frames the script goes
		// on regardless, so an event that never arrives cannot hang the run.
		if (input->IsDown(cInputManager::kMouseSlot, cInputManager::kLeftButton) == down)
			return;
	}
}

void Click(int x, int y)
{
	PlaceCursor(x, y);
	Send(Mouse(MOUSEEVENTF_LEFTDOWN));
	FrameWithButton(true);
	Send(Mouse(MOUSEEVENTF_LEFTUP));
	FrameWithButton(false);
}

// Pressed at the cursor, moved to the point over three frames, released.
void Drag(int x, int y)
{
	// Copied before the button goes down, because the moves below change the cursor position that
	// the steps are measured from.
	const POINT from = [] {
		const cVector3d& at = cInputManager::GetInstance()->GetCursorPosition();
		return POINT{LONG(at.x), LONG(at.y)};
	}();
	Send(Mouse(MOUSEEVENTF_LEFTDOWN));
	FrameWithButton(true);
	for (int step = 1; step <= 3; ++step)
	{
		// A drag from x 100 to x 700 passes 300 and 500 and ends on 700; multiplying before
		// dividing makes the third step land exactly on the target.
		PlaceCursor(from.x + (x - from.x) * step / 3, from.y + (y - from.y) * step / 3);
		Send(Mouse(MOUSEEVENTF_MOVE));
		FuzzFrame();
	}
	Send(Mouse(MOUSEEVENTF_LEFTUP));
	FrameWithButton(false);
}

void PressKey(BYTE code)
{
	// The frame between press and release lets the input poll see the key held; sent together, the
	// two could cancel out between polls.
	Send(Key(code, true));
	FuzzFrame();
	Send(Key(code, false));
	FuzzFrame();
}
}

std::string DemoPath(const std::string& relative)
{
	return std::string(ZV2_FUZZ_DEMO) + "/" + relative;
}

void StartFuzzGame()
{
	// The initialiser of a local static runs once, so later calls do nothing; the comma only
	// supplies a value to store.
	static const bool started = (Start(), true);
	(void)started;
}

void FuzzFrame()
{
	// The order matters: messages come before the poll so that fresh events are counted, and the
	// scene gets its input before it is updated.
	Pump();
	cInputManager::GetInstance()->Update(kFrameTime);
	cSceneManager* scene = cSceneManager::GetInstance();
	scene->DispatchInput();
	scene->Update(kFrameTime);
	cCursorManager::GetInstance()->Update(kFrameTime);
}

void FuzzDraw()
{
	cGraphics* graphics = cGraphics::GetInstance();
	graphics->BeginScene();
	cSceneManager::GetInstance()->Render();
	graphics->EndScene();
}

void KeepLoadedTextures()
{
	// Destroyed at exit before the managers made earlier.
	struct sKept
	{
		std::set<cResource*> textures;
		~sKept()
		{
			for (cResource* texture : textures)
				cResourceManager::ReleaseResource(texture);
		}
	};
	static sKept kept;
	// The index is walked under the manager's lock, so a thread that takes the same lock cannot
	// change it meanwhile.
	cAutoLock lock(cResourceManager::GetInstance()->GetLock());
	cResourceManager::GetTypeIndex<cTextureResource>().ForEach([](cResource* texture) {
		// Insertion succeeds only the first time a texture is seen, so it gets one extra reference
		// however often this is called, matching the single release at exit. Textures with a load
		// count of zero are passed over.
		if (texture->GetLoadCount() > 0 && kept.textures.insert(texture).second)
			texture->AddRef();
	});
}

sGameInput SplitGameInput(const uint8_t* data, size_t size)
{
	if (size == 0 || size > kMaxInput)
		return {};
	// A first byte of 30 gives 30 % 25 = 5 actions, or 15 script bytes. If the whole input has
	// only 10 bytes, the script gets the remaining 9 and the content is empty.
	const size_t scriptSize = std::min(size_t(data[0] % (kMaxActions + 1)) * 3, size - 1);
	const char* bytes = reinterpret_cast<const char*>(data);
	return {std::string(bytes + 1 + scriptSize, size - 1 - scriptSize), std::string(bytes + 1, scriptSize)};
}

std::string JoinGameInput(const std::string& content, const std::string& script)
{
	// SplitGameInput undoes this only for whole actions and at most kMaxActions of them: a count
	// of 25 would be read back as 0. The seed script has 16.
	return char(script.size() / 3) + script + content;
}

void PlayInput(const std::string& script)
{
	// Bytes left over after the last whole action are ignored.
	const size_t actions = script.size() / 3;
	for (size_t i = 0; i < actions; ++i)
	{
		const uint8_t op = uint8_t(script[3 * i]);
		// The largest byte, 255, gives x 1020 and here below y 765, so the point is inside the
		// window for any script.
		const int x = uint8_t(script[3 * i + 1]) * kScreenWidth / 256;
		const int y = uint8_t(script[3 * i + 2]) * kScreenHeight / 256;
		// The remainder gives every opcode byte a meaning, so no damaged script is rejected.
		switch (op % 4)
		{
		case 0:
			PlaceCursor(x, y);
			Send(Mouse(MOUSEEVENTF_MOVE));
			FuzzFrame();
			break;
		case 1: Click(x, y); break;
		case 2: Drag(x, y); break;
		// The raw x byte, not the scaled coordinate, chooses the key, wrapped to the table's
		// length.
		default: PressKey(kKeys[uint8_t(script[3 * i + 1]) % std::size(kKeys)]); break;
		}
	}
}

std::string SeedScript()
{
	std::string script;
	auto add = [&script](int op, int x, int y) {
		script += char(op);
		// The reverse of the scaling in PlayInput, rounded down: x 220 is stored as 55 and plays
		// as 220, while y 500 is stored as 166 and plays as 498. Points must lie inside the
		// window, since x 1024 would give 256 and wrap to 0.
		script += char(x * 256 / kScreenWidth);
		script += char(y * 256 / kScreenHeight);
	};
	// Clicks on a grid over the minigame frame's inside, a drag across it,
	// then Enter and Escape.
	for (int row = 0; row < 3; ++row)
		for (int column = 0; column < 4; ++column)
			add(1, 220 + column * 180, 180 + row * 180);
	add(0, 300, 300);
	add(2, 700, 500);
	add(3, 1, 0);
	add(3, 0, 0);
	return script;
}

cStandIn::cStandIn(cResource* replaced, cResource* standIn) : m_replaced(replaced), m_standIn(standIn)
{
	m_standIn->AddToIndex();
}

cStandIn::~cStandIn()
{
	m_standIn->RemoveFromIndex();
	if (m_replaced)
		m_replaced->AddToIndex();
}

std::string DemoResourceList(const std::string& file, const std::string& name)
{
	const std::string text = ReadHostFile(DemoPath(file));
	// A plain text search: the demo file must write name as the first attribute, with exactly this
	// spacing.
	const size_t start = text.find("<resource name=\"" + name + "\"");
	const std::string close = "</resource>";
	// A missing start is passed on as a missing end, so one check covers both. The cut runs to the
	// first closing tag, so the wanted element needs one of its own.
	const size_t end = start == std::string::npos ? start : text.find(close, start);
	if (end == std::string::npos)
		return "";
	return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<resources>\n\t" +
		text.substr(start, end + close.size() - start) + "\n</resources>\n";
}

const cXmlNode* ReadFirstElement(const std::string& content, cXmlDocument& document, std::string& name)
{
	cMemoryStream stream;
	FillStream(stream, reinterpret_cast<const uint8_t*>(content.data()), content.size());
	if (!document.Load(stream) || !document.GetRoot().GetFirstChild())
		return nullptr;
	// The element belongs to the document, which must outlive the returned pointer. A missing
	// "name" gives an empty string; when null is returned, name is left as it was.
	const cXmlNode* element = document.GetRoot().GetFirstChild();
	const cXmlNode* nameAttribute = element->FindAttribute("name");
	name = nameAttribute ? nameAttribute->GetValue() : "";
	return element;
}

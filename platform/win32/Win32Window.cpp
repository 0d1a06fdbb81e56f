/*
 * Implements the window calls on top of SDL: an HWND is the SDL_Window pointer cast, and a table
 * keyed by it holds the procedure, styles, parent, user data and title. A class is registered
 * first; creating a window copies the class's fields into a new record and then sends the creation
 * messages. One mutex guards classes and windows, and it is released before messages are sent or
 * SDL is called. Position and size queries answer from a rectangle cached in the record, which has
 * to be refreshed after each change. Destroying a window erases its record and hides the SDL
 * window.
 */
#include "platform/win32/Win32Window.h"

#include "platform/win32/Win32Cursor.h"
#include "platform/win32/Win32Error.h"
#include "platform/win32/Win32Internal.h"
#include "platform/win32/Win32Unicode.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <vector>

namespace
{
const int kDefaultWidth = 640;
const int kDefaultHeight = 480;
const int kSmallIconSize = 16;

// Windows copy what they need from this at creation, so unregistering a class leaves its existing
// windows working.
struct sWindowClass
{
	std::string name;
	UINT style;
	WNDPROC procedure;
	HICON icon;
	HCURSOR cursor;
};

// A window counts as live exactly while its record is in the table; the state of the SDL window
// plays no part in that.
struct sWindowRecord
{
	WNDPROC procedure;
	UINT classStyle;
	HCURSOR classCursor;
	DWORD style;
	DWORD exStyle;
	HWND parent;
	LONG_PTR userData;
	RECT screenRect; // the client area in screen pixels
	// Kept here for GetWindowText from any thread: SDL's copy is replaced
	// (freed) on the thread that sets the title.
	std::string title;
};

// The mutex is not recursive: an action run by WithRecord must not call IsLiveWindow, WithRecord
// or anything else that takes the lock again.
struct cWindowTable
{
	std::mutex lock;
	std::map<std::string, sWindowClass> classes;
	std::map<HWND, sWindowRecord> windows;
	ATOM nextAtom = 0xC000;
};

// Never destroyed: windows are still asked about while singletons are torn down at exit.
cWindowTable& Table()
{
	static cWindowTable* table = new cWindowTable;
	return *table;
}

// Changed only through SetFocusedWindow. It is atomic so that focus queries need not take the
// table lock.
std::atomic<HWND> g_focused{nullptr};

// Runs the action on the window's record under the table lock; false (with
// ERROR_INVALID_WINDOW_HANDLE) when the window is not live.
template <class Action>
bool WithRecord(HWND window, Action action)
{
	cWindowTable& table = Table();
	std::lock_guard<std::mutex> hold(table.lock);
	auto found = table.windows.find(window);
	if (found == table.windows.end())
	{
		SetLastError(ERROR_INVALID_WINDOW_HANDLE);
		return false;
	}
	action(found->second);
	return true;
}

// The client area's top-left corner in screen pixels; (0, 0) for the screen itself.
bool ClientOrigin(HWND window, POINT* origin)
{
	*origin = POINT{0, 0};
	if (!window)
		return true;
	return WithRecord(window, [&](const sWindowRecord& record) {
		*origin = POINT{record.screenRect.left, record.screenRect.top};
	});
}

// What to add to a point in one window's client pixels to get it in another's.
bool OffsetBetween(HWND from, HWND to, POINT* offset)
{
	POINT fromOrigin, toOrigin;
	// With origins (100, 50) and (30, 20) the offset is (70, 30), so point (5, 5) becomes (75,
	// 35). A null window has origin (0, 0), which lets the same code convert to and from screen
	// coordinates.
	if (!ClientOrigin(from, &fromOrigin) || !ClientOrigin(to, &toOrigin))
		return false;
	*offset = POINT{fromOrigin.x - toOrigin.x, fromOrigin.y - toOrigin.y};
	return true;
}

BOOL OffsetPoint(HWND from, HWND to, POINT* point)
{
	POINT offset;
	if (!point || !OffsetBetween(from, to, &offset))
		return FALSE;
	point->x += offset.x;
	point->y += offset.y;
	return TRUE;
}

// Tested before the window is looked up, so an unknown index reports ERROR_INVALID_INDEX even when
// the window is not live.
bool IsKnownIndex(int index)
{
	if (index == GWL_STYLE || index == GWL_EXSTYLE || index == GWLP_USERDATA)
		return true;
	SetLastError(ERROR_INVALID_INDEX);
	return false;
}

// Passes on just the caption and sizing frame bits. Other bits, WS_VISIBLE included, are stored in
// the record without changing the SDL window.
void ApplyStyle(HWND window, DWORD style)
{
	SDL_Window* sdlWindow = win32::ToSdlWindow(window);
	if (!win32::WindowSystemHas(sdlWindow))
		return;
	SDL_SetWindowBordered(sdlWindow, (style & WS_CAPTION) ? SDL_TRUE : SDL_FALSE);
	SDL_SetWindowResizable(sdlWindow, (style & WS_THICKFRAME) ? SDL_TRUE : SDL_FALSE);
}

// A result of 0 can be a failure or a previous value of 0. Success does not touch the last error,
// so a caller that must tell them apart clears it first.
LONG_PTR SetLong(HWND window, int index, LONG_PTR value)
{
	LONG_PTR previous = 0;
	bool styleChanged = false;
	if (!IsKnownIndex(index))
		return 0;
	bool live = WithRecord(window, [&](sWindowRecord& record) {
		if (index == GWL_STYLE)
		{
			// Going through the signed 32-bit type makes a style with the top bit set come back
			// negative, the same value that the 32-bit call returns.
			previous = static_cast<LONG>(record.style);
			record.style = static_cast<DWORD>(value);
			styleChanged = true;
		}
		else if (index == GWL_EXSTYLE)
		{
			previous = static_cast<LONG>(record.exStyle);
			record.exStyle = static_cast<DWORD>(value);
		}
		else
		{
			previous = record.userData;
			record.userData = value;
		}
	});
	// Done after WithRecord has returned, so the table lock is not held while SDL works.
	if (live && styleChanged)
		ApplyStyle(window, static_cast<DWORD>(value));
	return previous;
}

LONG_PTR GetLong(HWND window, int index)
{
	LONG_PTR value = 0;
	if (!IsKnownIndex(index))
		return 0;
	WithRecord(window, [&](const sWindowRecord& record) {
		if (index == GWL_STYLE)
			value = static_cast<LONG>(record.style);
		else if (index == GWL_EXSTYLE)
			value = static_cast<LONG>(record.exStyle);
		else
			value = record.userData;
	});
	return value;
}

// Where the icon image of a program (or an image path) may be found.
std::vector<std::string> IconCandidates(const char* file)
{
	std::string path = file;
	std::replace(path.begin(), path.end(), '\\', '/');
	// The length test keeps a bare ".bmp" from passing as an image path. The comparison is
	// case-sensitive, so "A.BMP" is treated like a program name.
	if (path.size() > 4 && path.compare(path.size() - 4, 4, ".bmp") == 0)
		return {path};
	// Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
	// name.
	std::string name = path.substr(path.find_last_of('/') + 1);
	// "bin\run.exe" gives "bin/run.exe.bmp" beside the program, then "run.exe.bmp" in the current
	// directory.
	return {path + ".bmp", name + ".bmp"};
}

// Returns a new square surface that the caller must free, or null on failure; the source image
// stays the caller's.
SDL_Surface* ScaledCopy(SDL_Surface* image, int size)
{
	SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
	if (copy && SDL_BlitScaled(image, nullptr, copy, nullptr) != 0)
	{
		SDL_FreeSurface(copy);
		copy = nullptr;
	}
	return copy;
}
}

namespace win32
{
bool IsLiveWindow(HWND window)
{
	cWindowTable& table = Table();
	std::lock_guard<std::mutex> hold(table.lock);
	return table.windows.count(window) != 0;
}

WNDPROC WindowProcedureOf(HWND window)
{
	WNDPROC procedure = nullptr;
	WithRecord(window, [&](const sWindowRecord& record) { procedure = record.procedure; });
	return procedure;
}

UINT GetClassStyle(HWND window)
{
	UINT style = 0;
	WithRecord(window, [&](const sWindowRecord& record) { style = record.classStyle; });
	return style;
}

// A loss clears the focus only if this window still holds it. When window B's gain is reported
// before window A's loss, the late loss must not wipe out B.
void SetFocusedWindow(HWND window, bool focused)
{
	if (focused)
		g_focused = window;
	else
		g_focused.compare_exchange_strong(window, nullptr);
}

// SDL is asked before the table is consulted, so the handle must still point at an existing SDL
// window.
void UpdateWindowGeometry(HWND window)
{
	int x = 0, y = 0, width = 0, height = 0;
	SDL_GetWindowPosition(ToSdlWindow(window), &x, &y);
	SDL_GetWindowSize(ToSdlWindow(window), &width, &height);
	WithRecord(window, [&](sWindowRecord& record) { record.screenRect = RECT{x, y, x + width, y + height}; });
}

bool CloseAllWindows()
{
	// The handles are copied out so that messages are queued without the table lock. The result
	// says whether there was a window to close, not that one has closed.
	std::vector<HWND> windows;
	{
		cWindowTable& table = Table();
		std::lock_guard<std::mutex> hold(table.lock);
		for (const auto& entry : table.windows)
			windows.push_back(entry.first);
	}
	for (HWND window : windows)
		QueueMessage(window, WM_CLOSE, 0, 0);
	return !windows.empty();
}
}

ATOM RegisterClassExA(const WNDCLASSEXA* windowClass)
{
	if (!windowClass || !windowClass->lpfnWndProc || !windowClass->lpszClassName)
	{
		SetLastError(ERROR_INVALID_PARAMETER);
		return 0;
	}
	if (!win32::EnsureVideo())
	{
		SetLastError(ERROR_DEVICE_NOT_CONNECTED);
		return 0;
	}
	cWindowTable& table = Table();
	std::lock_guard<std::mutex> hold(table.lock);
	std::string name = windowClass->lpszClassName;
	if (table.classes.count(name))
	{
		SetLastError(ERROR_CLASS_ALREADY_EXISTS);
		return 0;
	}
	table.classes[name] =
		sWindowClass{name, windowClass->style, windowClass->lpfnWndProc, windowClass->hIcon, windowClass->hCursor};
	// The atom serves as a non-zero success value; CreateWindowExA finds classes by name.
	return table.nextAtom++;
}

BOOL UnregisterClassA(const char* className, HINSTANCE)
{
	cWindowTable& table = Table();
	std::lock_guard<std::mutex> hold(table.lock);
	if (!className || table.classes.erase(className) == 0)
	{
		SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
		return FALSE;
	}
	return TRUE;
}

HWND CreateWindowExA(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y, int width,
	int height, HWND parent, HMENU menu, HINSTANCE instance, void* param)
{
	// Working from a copy lets the lock go before SDL and the window procedure run, and a class
	// unregistered meanwhile does no harm.
	sWindowClass windowClass;
	{
		cWindowTable& table = Table();
		std::lock_guard<std::mutex> hold(table.lock);
		auto found = className ? table.classes.find(className) : table.classes.end();
		if (found == table.classes.end())
		{
			SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
			return nullptr;
		}
		windowClass = found->second;
	}
	if (!win32::EnsureVideo())
	{
		SetLastError(ERROR_DEVICE_NOT_CONNECTED);
		return nullptr;
	}

	// CW_USEDEFAULT is looked for in x and width alone; when it is found there, y or height is
	// ignored.
	bool defaultPlace = x == CW_USEDEFAULT;
	bool defaultSize = width == CW_USEDEFAULT;
	// Created hidden so that the procedure has handled the creation messages before the window
	// appears; WS_VISIBLE is acted on at the end.
	Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
	if (!(style & WS_CAPTION))
		flags |= SDL_WINDOW_BORDERLESS;
	if (style & WS_THICKFRAME)
		flags |= SDL_WINDOW_RESIZABLE;
	SDL_Window* sdlWindow = SDL_CreateWindow(title ? title : "", defaultPlace ? SDL_WINDOWPOS_UNDEFINED : x,
		defaultPlace ? SDL_WINDOWPOS_UNDEFINED : y, defaultSize ? kDefaultWidth : std::max(width, 1),
		defaultSize ? kDefaultHeight : std::max(height, 1), flags);
	if (!sdlWindow)
	{
		SetLastError(ERROR_DEVICE_NOT_CONNECTED);
		return nullptr;
	}
	if (windowClass.icon)
		SDL_SetWindowIcon(sdlWindow, reinterpret_cast<SDL_Surface*>(windowClass.icon));

	HWND window = win32::ToHwnd(sdlWindow);
	{
		cWindowTable& table = Table();
		std::lock_guard<std::mutex> hold(table.lock);
		// The record goes in before the geometry update, which writes only to windows in the
		// table, and before WM_NCCREATE, whose handler may already store user data.
		table.windows[window] =
			sWindowRecord{windowClass.procedure, windowClass.style, windowClass.cursor, style, exStyle, parent, 0, {},
				title ? title : ""};
	}
	win32::UpdateWindowGeometry(window);
	win32::WatchWindow(sdlWindow);

	// Lives on this stack frame, so a handler must copy what it needs and not keep the pointer.
	// The position and size are the caller's arguments, so CW_USEDEFAULT can show up in them.
	CREATESTRUCTA creation{param, instance, menu, parent, height, width, y, x, static_cast<LONG>(style), title,
		className, exStyle};
	LPARAM creationParam = reinterpret_cast<LPARAM>(&creation);
	// A refused WM_NCCREATE skips WM_CREATE, yet DestroyWindow still sends both destruction
	// messages, so the procedure must cope with those without having seen WM_CREATE. The error is
	// set last because the destruction may change it.
	if (!SendMessageA(window, WM_NCCREATE, 0, creationParam) || SendMessageA(window, WM_CREATE, 0, creationParam) == -1)
	{
		DestroyWindow(window);
		SetLastError(ERROR_INVALID_WINDOW_HANDLE);
		return nullptr;
	}
	if (style & WS_VISIBLE)
		ShowWindow(window, SW_SHOW);
	return window;
}

BOOL DestroyWindow(HWND window)
{
	if (!win32::IsLiveWindow(window))
	{
		SetLastError(ERROR_INVALID_WINDOW_HANDLE);
		return FALSE;
	}
	// Both messages go out while the record still exists, so their handlers can read the user
	// data, title and geometry.
	SendMessageA(window, WM_DESTROY, 0, 0);
	SendMessageA(window, WM_NCDESTROY, 0, 0);
	{
		cWindowTable& table = Table();
		std::lock_guard<std::mutex> hold(table.lock);
		table.windows.erase(window);
	}
	// With the record gone the handle is no longer live; the focus and the messages still queued
	// for it are dropped next, so neither refers to a dead window.
	win32::SetFocusedWindow(window, false);
	win32::RemoveQueuedMessages(window);
	if (win32::WindowSystemHas(win32::ToSdlWindow(window)))
		SDL_HideWindow(win32::ToSdlWindow(window));
	return TRUE;
}

BOOL IsWindow(HWND window)
{
	return win32::IsLiveWindow(window) ? TRUE : FALSE;
}

BOOL ShowWindow(HWND window, int command)
{
	if (!win32::IsLiveWindow(window))
	{
		SetLastError(ERROR_INVALID_WINDOW_HANDLE);
		return FALSE;
	}
	SDL_Window* sdlWindow = win32::ToSdlWindow(window);
	// Read before the command is carried out, because the result is the visibility before the
	// call.
	BOOL wasVisible = (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_SHOWN) ? TRUE : FALSE;
	if (!win32::WindowSystemHas(sdlWindow))
		return wasVisible;
	switch (command)
	{
	case SW_HIDE:
		SDL_HideWindow(sdlWindow);
		break;
	case SW_SHOWMINIMIZED:
	case SW_MINIMIZE:
	case SW_SHOWMINNOACTIVE:
		// Shown first, so that the command also brings out a window that was hidden.
		SDL_ShowWindow(sdlWindow);
		SDL_MinimizeWindow(sdlWindow);
		break;
	case SW_SHOWMAXIMIZED:
		SDL_ShowWindow(sdlWindow);
		SDL_MaximizeWindow(sdlWindow);
		break;
	case SW_RESTORE:
		SDL_ShowWindow(sdlWindow);
		SDL_RestoreWindow(sdlWindow);
		break;
	// SW_SHOW and commands without a case of their own simply show the window.
	default:
		SDL_ShowWindow(sdlWindow);
		break;
	}
	// Maximizing or restoring can change the place and size, and the geometry queries read nothing
	// but the cached rectangle.
	win32::UpdateWindowGeometry(window);
	return wasVisible;
}

BOOL IsWindowVisible(HWND window)
{
	if (!win32::IsLiveWindow(window))
		return FALSE;
	return (SDL_GetWindowFlags(win32::ToSdlWindow(window)) & SDL_WINDOW_SHOWN) ? TRUE : FALSE;
}

BOOL IsIconic(HWND window)
{
	if (!win32::IsLiveWindow(window))
		return FALSE;
	return (SDL_GetWindowFlags(win32::ToSdlWindow(window)) & SDL_WINDOW_MINIMIZED) ? TRUE : FALSE;
}

// Sends no paint message; the result just tells whether the window is live.
BOOL UpdateWindow(HWND window)
{
	return IsWindow(window);
}

BOOL ValidateRect(HWND window, const RECT*)
{
	return IsWindow(window);
}

LONG SetWindowLongA(HWND window, int index, LONG value)
{
	return static_cast<LONG>(SetLong(window, index, value));
}

// User data is cut to its low 32 bits here, so pointers on a 64-bit host must go through the
// LongPtr calls.
LONG GetWindowLongA(HWND window, int index)
{
	return static_cast<LONG>(GetLong(window, index));
}

LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value)
{
	return SetLong(window, index, value);
}

LONG_PTR GetWindowLongPtrA(HWND window, int index)
{
	return GetLong(window, index);
}

HWND GetParent(HWND window)
{
	HWND parent = nullptr;
	WithRecord(window, [&](const sWindowRecord& record) { parent = record.parent; });
	return parent;
}

// Window and client rectangles are the same in this layer, so there is no border to add: a wanted
// client area of 640 x 480 is also the size to pass to CreateWindowExA.
BOOL AdjustWindowRectEx(RECT* rect, DWORD, BOOL, DWORD)
{
	return rect ? TRUE : FALSE;
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
	if (!win32::IsLiveWindow(window))
	{
		SetLastError(ERROR_INVALID_WINDOW_HANDLE);
		return FALSE;
	}
	SDL_Window* sdlWindow = win32::ToSdlWindow(window);
	if (!win32::WindowSystemHas(sdlWindow))
		return TRUE;
	// The display's mouse events give their points in the window's pixels
	// where it stood when they were raised. Those raised before the move
	// are taken now, while the window's record still has that place, so
	// that the cursor's screen position read from them stays right.
	if (!(flags & SWP_NOMOVE) && win32::IsVideoThread())
		win32::PumpSdlEvents();
	if (!(flags & SWP_NOSIZE))
		SDL_SetWindowSize(sdlWindow, std::max(width, 1), std::max(height, 1));
	if (!(flags & SWP_NOMOVE))
		SDL_SetWindowPosition(sdlWindow, x, y);
	// Other values of insertAfter do not change the stacking order. The extended style is updated
	// as well, so that GWL_EXSTYLE reports the topmost state.
	if (!(flags & SWP_NOZORDER) && (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST))
	{
		bool topmost = insertAfter == HWND_TOPMOST;
		SDL_SetWindowAlwaysOnTop(sdlWindow, topmost ? SDL_TRUE : SDL_FALSE);
		WithRecord(window, [&](sWindowRecord& record) {
			record.exStyle = topmost ? (record.exStyle | WS_EX_TOPMOST) : (record.exStyle & ~WS_EX_TOPMOST);
		});
	}
	if (flags & SWP_SHOWWINDOW)
		SDL_ShowWindow(sdlWindow);
	if (flags & SWP_HIDEWINDOW)
		SDL_HideWindow(sdlWindow);
	// Comes after all the changes above, so the record holds the place and size that SDL now
	// reports.
	win32::UpdateWindowGeometry(window);
	return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL)
{
	// SWP_NOZORDER makes the null insertAfter count for nothing; the repaint argument is ignored.
	return SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER);
}

BOOL GetClientRect(HWND window, RECT* rect)
{
	if (!rect)
		return FALSE;
	// A screen rectangle of (100, 50, 740, 530) gives (0, 0, 640, 480).
	return WithRecord(window, [&](const sWindowRecord& record) {
		const RECT& screen = record.screenRect;
		*rect = RECT{0, 0, screen.right - screen.left, screen.bottom - screen.top};
	});
}

BOOL GetWindowRect(HWND window, RECT* rect)
{
	if (!rect)
		return FALSE;
	return WithRecord(window, [&](const sWindowRecord& record) { *rect = record.screenRect; });
}

BOOL ClientToScreen(HWND window, POINT* point)
{
	return OffsetPoint(window, nullptr, point);
}

BOOL ScreenToClient(HWND window, POINT* point)
{
	return OffsetPoint(nullptr, window, point);
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count)
{
	POINT offset;
	if (!OffsetBetween(from, to, &offset))
		return 0;
	// A null array is accepted: the points are skipped and the offset is still returned.
	for (UINT i = 0; points && i < count; ++i)
	{
		points[i].x += offset.x;
		points[i].y += offset.y;
	}
	// Two windows with the same origin give a valid result of 0, so the error is cleared to set
	// that apart from failure. Offset (70, 30) packs to 30 * 65536 + 70 = 1966150.
	SetLastError(ERROR_SUCCESS);
	return static_cast<int>(MAKELPARAM(offset.x, offset.y));
}

BOOL PtInRect(const RECT* rect, POINT point)
{
	// The right and bottom edges lie outside: a rectangle from 0 to 640 contains x = 639 but not
	// 640.
	return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}

BOOL SetWindowTextA(HWND window, const char* text)
{
	// Storing the title also checks that the window is live, so SDL is not handed a dead handle.
	if (!WithRecord(window, [&](sWindowRecord& record) { record.title = text ? text : ""; }))
		return FALSE;
	SDL_SetWindowTitle(win32::ToSdlWindow(window), text ? text : "");
	return TRUE;
}

BOOL SetWindowTextW(HWND window, const WCHAR* text)
{
	std::u16string units;
	// WCHAR can be wider than 16 bits, but each element is one UTF-16 unit, so the low 16 bits are
	// kept. Null text gives an empty title.
	for (; text && *text; ++text)
		units += static_cast<char16_t>(*text & 0xFFFF);
	return SetWindowTextA(window, win32::Utf16ToUtf8(units).c_str());
}

int GetWindowTextA(HWND window, char* text, int size)
{
	if (!text || size <= 0)
		return 0;
	text[0] = '\0';
	size_t length = 0;
	WithRecord(window, [&](const sWindowRecord& record) {
		// One byte is reserved for the terminator: with size 5 the title "Window" is returned as
		// "Wind" with length 4. For a dead window the length stays 0 and the text is empty.
		length = std::min(record.title.size(), static_cast<size_t>(size - 1));
		memcpy(text, record.title.data(), length);
	});
	text[length] = '\0';
	return static_cast<int>(length);
}

HWND SetFocus(HWND window)
{
	HWND previous = g_focused;
	if (!win32::IsLiveWindow(window))
	{
		SetLastError(ERROR_INVALID_WINDOW_HANDLE);
		return nullptr;
	}
	SDL_Window* sdlWindow = win32::ToSdlWindow(window);
	// Raising the window is the fallback when SDL cannot set the focus directly. Neither call
	// updates g_focused here, so GetFocus may still name the previous window right afterwards.
	if (SDL_SetWindowInputFocus(sdlWindow) != 0)
		SDL_RaiseWindow(sdlWindow);
	return previous;
}

HWND GetFocus()
{
	return g_focused;
}

HWND GetForegroundWindow()
{
	return g_focused;
}

HGDIOBJ GetStockObject(int object)
{
	// A made-up value that differs for each object number; it points at nothing and must not be
	// dereferenced.
	return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(0x100 + object));
}

int GetSystemMetrics(int index)
{
	if ((index != SM_CXSCREEN && index != SM_CYSCREEN) || !win32::EnsureVideo())
		return 0;
	// The size is that of display 0; other metrics, or a failure to start video, give 0.
	SDL_DisplayMode mode;
	if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
		return 0;
	return index == SM_CXSCREEN ? mode.w : mode.h;
}

UINT ExtractIconExA(const char* file, int index, HICON* large, HICON* small, UINT)
{
	if (large)
		*large = nullptr;
	if (small)
		*small = nullptr;
	if (!file || index != 0)
		return 0;
	SDL_Surface* image = nullptr;
	for (const std::string& candidate : IconCandidates(file))
		if ((image = SDL_LoadBMP(candidate.c_str())) != nullptr)
			break;
	if (!image)
		return 0;
	// The small icon is made first, because the loaded image is either handed over as the large
	// icon or freed just below. The caller owns both icons and releases them with DestroyIcon.
	if (small)
		*small = reinterpret_cast<HICON>(ScaledCopy(image, kSmallIconSize));
	if (large)
		*large = reinterpret_cast<HICON>(image);
	else
		SDL_FreeSurface(image);
	return 1;
}

BOOL DestroyIcon(HICON icon)
{
	if (!icon)
		return FALSE;
	SDL_FreeSurface(reinterpret_cast<SDL_Surface*>(icon));
	return TRUE;
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
	switch (message)
	{
	// CreateWindowExA gives up on a zero answer here, while WM_CREATE may take the default 0
	// because only -1 stops it.
	case WM_NCCREATE:
		return TRUE;
	// Closing destroys the window by default, so a procedure that wants to ask first must handle
	// WM_CLOSE itself.
	case WM_CLOSE:
		DestroyWindow(window);
		return 0;
	case WM_SETCURSOR:
	{
		HCURSOR classCursor = nullptr;
		WithRecord(window, [&](const sWindowRecord& record) { classCursor = record.classCursor; });
		// FALSE reports that no cursor was set, either because the class has none or because the
		// pointer is outside the client area.
		if (!classCursor || LOWORD(lParam) != HTCLIENT)
			return FALSE;
		SetCursor(classCursor);
		return TRUE;
	}
	case WM_SYSCOMMAND:
		// The low four bits are masked off because the system uses them internally in this
		// message.
		switch (wParam & 0xFFF0)
		{
		case SC_CLOSE:
			// Sent as WM_CLOSE instead of destroying directly, so the window's own procedure can
			// still decide.
			SendMessageA(window, WM_CLOSE, 0, 0);
			break;
		case SC_MINIMIZE:
			ShowWindow(window, SW_MINIMIZE);
			break;
		case SC_MAXIMIZE:
			ShowWindow(window, SW_SHOWMAXIMIZED);
			break;
		case SC_RESTORE:
			ShowWindow(window, SW_RESTORE);
			break;
		default:
			break;
		}
		return 0;
	default:
		return 0;
	}
}

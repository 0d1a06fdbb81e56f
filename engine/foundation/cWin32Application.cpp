/*
 * Creates the main window, routes its messages to handlers and runs the frame loop.
 * CreateMainWindow passes the object to the window, and the static procedure fetches it back and
 * forwards messages to WindowProcedure. That procedure turns activation messages into changes of
 * m_active, which Run reads on each pass to choose between drawing frames and waiting. Handlers
 * and listeners are called on the thread that dispatches the messages. Quitting goes through
 * m_quitRequested or a WM_QUIT message, and either way Run stops the listed threads before it
 * returns.
 */
#include "engine/foundation/cWin32Application.h"

#include "engine/foundation/cApplicationHandler.h"
#include "engine/foundation/cFrameTimer.h"
#include "engine/foundation/cLog.h"
#include "engine/foundation/cThread.h"
#include "platform/win32/Win32.h"

#include <algorithm>

namespace
{
// Passes with a device that cannot draw after reactivation before the loop gives up.
const int kMaxRecoveryPasses = 3;
}

cWin32Application::cWin32Application() : m_mutex(INVALID_HANDLE_VALUE)
{
	timeBeginPeriod(1);
	SetThreadAffinityMask(GetCurrentThread(), 1);
	LARGE_INTEGER frequency;
	QueryPerformanceFrequency(&frequency);
	// GetTime divides by this, so it is set before the clock is first read.
	m_frequency = frequency.QuadPart;
}

cWin32Application::~cWin32Application()
{
	if (m_largeIcon)
		DestroyIcon(m_largeIcon);
	if (m_smallIcon)
		DestroyIcon(m_smallIcon);
	// INVALID_HANDLE_VALUE marks that no claim is held; closing the handle gives the name up for
	// the next copy.
	if (m_mutex != INVALID_HANDLE_VALUE)
		CloseHandle(m_mutex);
}

bool cWin32Application::CreateMainWindow(const sStartupParams& params, const char* className, const char* title)
{
	m_params = params;
	if (m_params.singleInstance && !ClaimSingleInstance(className))
		return false;

	char programPath[2000];
	GetModuleFileNameA(m_params.instance, programPath, sizeof(programPath));
	// The icons come from the program's own file and must be loaded before the class is
	// registered, because the class structure takes their handles. They stay null when the file
	// has none.
	ExtractIconExA(programPath, 0, &m_largeIcon, &m_smallIcon, 1);

	if (!RegisterWindowClass(className))
	{
		LOG(2, "Class registering failed. HR: %x", GetLastError());
		return false;
	}

	HWND parent = m_params.parentWindow;
	// With a parent the window is an embedded child; without one it starts as a bare popup and
	// gets its caption only from SetWindowMode.
	DWORD exStyle = parent ? WS_EX_TOOLWINDOW : WS_EX_APPWINDOW;
	DWORD style = parent ? WS_CHILD : WS_POPUP;
	// The last argument carries this object to StaticWindowProcedure. Messages already arrive
	// during this call, while m_window is still null, so the procedure works with the window
	// handle it is given.
	HWND window = CreateWindowExA(exStyle, className, title, style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
		CW_USEDEFAULT, parent, nullptr, m_params.instance, this);
	if (!window)
	{
		LOG(2, "Creation window failed. HR: %x", GetLastError());
		return false;
	}
	m_window = window;
	ShowWindow(m_window, m_params.showCommand);
	UpdateWindow(m_window);
	return true;
}

bool cWin32Application::ClaimSingleInstance(const char* className)
{
	// A repeated claim must stop here: creating the mutex again would report ERROR_ALREADY_EXISTS
	// for our own handle and look like another copy. This lets a program claim first and call
	// CreateMainWindow later.
	if (m_mutex != INVALID_HANDLE_VALUE)
		return true;
	SetLastError(0);
	const std::string mutexName = std::string(className) + "my_project";
	HANDLE mutex = CreateMutexA(nullptr, TRUE, mutexName.c_str());
	// Read directly after CreateMutexA, before another system call can replace the error code. An
	// existing mutex still yields a valid handle, so the handle alone does not tell the cases
	// apart.
	m_anotherCopyRunning = GetLastError() == ERROR_ALREADY_EXISTS;
	// The handle to another copy's mutex owns nothing.
	if (mutex && m_anotherCopyRunning)
		CloseHandle(mutex);
	else if (mutex)
		m_mutex = mutex;
	return !m_anotherCopyRunning;
}

bool cWin32Application::RegisterWindowClass(const char* className)
{
	WNDCLASSEXA windowClass{};
	windowClass.cbSize = 48;
	// CS_DBLCLKS is what makes Windows send the double-click messages that WindowProcedure
	// handles.
	windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
	windowClass.lpfnWndProc = StaticWindowProcedure;
	windowClass.hInstance = m_params.instance;
	windowClass.hIcon = m_largeIcon;
	// No class cursor, as WM_SETCURSOR is answered with the one SetCursor remembered.
	windowClass.hCursor = nullptr;
	windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
	windowClass.lpszClassName = className;
	windowClass.hIconSm = m_smallIcon;
	return RegisterClassExA(&windowClass) != 0;
}

int cWin32Application::Run(cApplicationHandler& handler)
{
	m_running = true;
	m_active = true;
	m_quitCode = 0;
	// Set by an inactive pass and cleared by the next normal frame, so the recovery branch is
	// reached only after a spell of inactivity.
	bool waited = false;
	int recoveryPasses = 0;
	cFrameTimer timer(GetTime());
	MSG message{};
	while (!m_quitRequested)
	{
		// Each pass handles one message or does one piece of other work, so frames run only once
		// the queue is empty.
		if (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE))
		{
			GetMessageA(&message, nullptr, 0, 0);
			if (message.message == WM_QUIT)
			{
				m_quitCode = static_cast<int>(message.wParam);
				break;
			}
			TranslateMessage(&message);
			DispatchMessageA(&message);
		}
		else if (!m_active)
		{
			recoveryPasses = 0;
			waited = true;
			handler.Idle();
			// An inactive window is still redrawn when the device allows it, but once per wake-up,
			// because WaitMessage then sleeps until new input arrives.
			if (handler.CanRun())
				handler.Render();
			WaitMessage();
		}
		else if (waited && !handler.CanRun())
		{
			// Back from inactivity but the device cannot draw yet: ask the
			// listeners to recover, and give up after a few passes.
			if (++recoveryPasses > kMaxRecoveryPasses)
				break;
			// Passes one to three get here; on the fourth the counter reaches 4, exceeds the limit
			// and the loop has already ended.
			NotifyListeners(true);
		}
		else
		{
			waited = false;
			// When Update returns false, this pass still renders once before the loop condition
			// ends the run.
			if (!handler.Update(timer.Step(GetTime())))
				m_quitRequested = true;
			handler.Render();
		}
	}
	// Dropping the listeners first means that activation changes arriving while the threads stop
	// no longer reach them.
	m_listeners.clear();
	StopAllThreads();
	return static_cast<int>(message.wParam);
}

bool cWin32Application::Quit()
{
	m_quitRequested = true;
	return true;
}

double cWin32Application::GetTime() const
{
	LARGE_INTEGER counter;
	QueryPerformanceCounter(&counter);
	return static_cast<double>(counter.QuadPart) / static_cast<double>(m_frequency);
}

bool cWin32Application::SetWindowMode(int x, int y, int width, int height, bool fullScreen)
{
	if (fullScreen)
	{
		SetWindowLongA(m_window, GWL_STYLE, static_cast<LONG>(WS_POPUP));
		SetWindowPos(m_window, HWND_TOPMOST, 0, 0, width, height, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE);
		UpdateWindow(m_window);
	}
	else if (m_params.parentWindow)
		MoveWindow(m_window, 0, 0, width, height, TRUE);
	else
	{
		SetWindowLongA(m_window, GWL_STYLE, static_cast<LONG>(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX));
		RECT outer{x, y, x + width, y + height};
		// The new style must be set before this, since it is read back to work out the frame. If
		// the frame adds 8 at the left, right and bottom and 31 at the top, an 800 by 600 client
		// area needs an 816 by 639 window.
		AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongA(m_window, GWL_STYLE)), FALSE,
			static_cast<DWORD>(GetWindowLongA(m_window, GWL_EXSTYLE)));
		SetWindowPos(m_window, HWND_NOTOPMOST, x, y, outer.right - outer.left, outer.bottom - outer.top,
			SWP_SHOWWINDOW);
		UpdateWindow(m_window);
	}
	m_fullScreen = fullScreen;
	m_clientRect = RECT{0, 0, width, height};
	return true;
}

HCURSOR cWin32Application::SetCursor(HCURSOR cursor)
{
	HCURSOR previous = ::SetCursor(cursor);
	m_cursor = cursor;
	return previous;
}

void cWin32Application::SetTitle(const std::string& title)
{
	SetWindowTextA(m_window, title.c_str());
}

void cWin32Application::SetTitleW(const std::wstring& title)
{
	SetWindowTextW(m_window, title.c_str());
}

void cWin32Application::SetCloseHandler(const cDelegatePtr<bool>& handler)
{
	m_closeHandler.Assign(handler);
}

void cWin32Application::AddListener(const cDelegatePtr<bool>& listener)
{
	if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
		m_listeners.push_back(listener);
}

void cWin32Application::RemoveListener(const cDelegatePtr<bool>& listener)
{
	auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
	if (found != m_listeners.end())
		m_listeners.erase(found);
}

void cWin32Application::SetDoubleClickHandler(int button, const cDelegatePtr<int>& handler)
{
	// Other button numbers are ignored, which keeps the index within the three handlers.
	if (button >= 0 && button < 3)
		m_doubleClickHandlers[button].Assign(handler);
}

void cWin32Application::SetMouseHooks(const cDelegatePtr<int*>& leftButtonDown, const cDelegatePtr<int*>& mouseMove,
	const cDelegatePtr<int*>& leftButtonUp)
{
	m_leftButtonDownHook.Assign(leftButtonDown);
	m_mouseMoveHook.Assign(mouseMove);
	m_leftButtonUpHook.Assign(leftButtonUp);
}

LRESULT CALLBACK cWin32Application::StaticWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
	// WM_NCCREATE brings the creation parameter. Messages sent before it, such as
	// WM_GETMINMAXINFO, find a null pointer below and get default handling.
	if (message == WM_NCCREATE)
	{
		auto* creation = reinterpret_cast<CREATESTRUCTA*>(lParam);
		SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
	}
	auto* application = reinterpret_cast<cWin32Application*>(GetWindowLongPtrA(window, GWLP_USERDATA));
	if (!application)
		return DefWindowProcA(window, message, wParam, lParam);
	return application->WindowProcedure(window, message, wParam, lParam);
}

LRESULT cWin32Application::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
	switch (message)
	{
	case WM_DESTROY:
		// Posts WM_QUIT, which Run picks up to leave its loop with quit code 0.
		PostQuitMessage(0);
		return 0;
	case WM_ACTIVATE:
		// This message only switches activity off; switching it on is left to WM_ACTIVATEAPP. Both
		// compare with m_active first, so listeners are not told the same state twice.
		if (m_active && wParam == WA_INACTIVE)
			SetActive(false);
		return 0;
	case WM_ACTIVATEAPP:
		if ((wParam == 1) != m_active)
			SetActive(wParam == 1);
		return 0;
	case WM_PAINT:
		// Drawing happens in the loop, but the area must be marked valid or Windows would keep
		// sending WM_PAINT.
		ValidateRect(window, nullptr);
		return 0;
	case WM_SETCURSOR:
		::SetCursor(m_cursor);
		return 0;
	case WM_SYSCOMMAND:
		return OnSysCommand(window, wParam, lParam);
	case WM_MOUSEMOVE:
		OnMouse(m_mouseMoveHook, lParam);
		return 0;
	case WM_LBUTTONDOWN:
		OnMouse(m_leftButtonDownHook, lParam);
		return 0;
	case WM_LBUTTONUP:
		OnMouse(m_leftButtonUpHook, lParam);
		return 0;
	case WM_LBUTTONDBLCLK:
		// The second press of a double click is a press too.
		OnMouse(m_leftButtonDownHook, lParam);
		m_doubleClickHandlers[0].Invoke(0);
		return 0;
	case WM_MBUTTONDBLCLK:
		m_doubleClickHandlers[1].Invoke(1);
		return 0;
	case WM_RBUTTONDBLCLK:
		m_doubleClickHandlers[2].Invoke(2);
		return 0;
	default:
		return DefWindowProcA(window, message, wParam, lParam);
	}
}

LRESULT cWin32Application::OnSysCommand(HWND window, WPARAM command, LPARAM lParam)
{
	switch (command)
	{
	case SC_CLOSE:
		if (!m_closeHandler)
			return DefWindowProcA(window, WM_SYSCOMMAND, command, lParam);
		// A set handler replaces the default close: the command is not passed on, so the window is
		// not closed here.
		m_closeHandler.Invoke(m_quitRequested);
		return 0;
	case SC_RESTORE:
		// The default handling restores the window first; focus is then given to the restored
		// window.
		DefWindowProcA(window, WM_SYSCOMMAND, command, lParam);
		SetFocus(window);
		return 0;
	case SC_SCREENSAVE:
		// Swallowing the command keeps the screen saver from starting while this window receives
		// it.
		return 0;
	default:
		return DefWindowProcA(window, WM_SYSCOMMAND, command, lParam);
	}
}

void cWin32Application::OnMouse(const cDelegatePtr<int*>& hook, LPARAM lParam)
{
	int point[2] = {LOWORD(lParam), HIWORD(lParam)};
	hook.Invoke(point);
}

void cWin32Application::SetActive(bool active)
{
	// Stored before the listeners are called, so one that asks IsActive sees the new state.
	// Changes before Run are recorded without notice.
	m_active = active;
	if (m_running)
		NotifyListeners(active);
}

void cWin32Application::NotifyListeners(bool active)
{
	// A copy: a listener may add or remove listeners.
	std::vector<cDelegatePtr<bool>> listeners = m_listeners;
	for (const cDelegatePtr<bool>& listener : listeners)
		listener.Invoke(active);
}

// The device's life: creation, clears and viewports, presentation, display
// modes, and a lost device brought back by Reset.

#include "tests/platform/d3d9/cD3D9TestDevice.h"

#include "platform/win32/Win32.h"

namespace
{
constexpr D3DCOLOR kBlack = 0xFF000000;
constexpr D3DCOLOR kRed = 0xFFFF0000;
constexpr D3DCOLOR kGreen = 0xFF00FF00;

// The check is non-fatal, so a run of calls reports each state that differs; the message gives the
// state as its D3DRENDERSTATETYPE number.
void ExpectState(IDirect3DDevice9* device, D3DRENDERSTATETYPE state, DWORD expected)
{
	DWORD value = 0;
	device->GetRenderState(state, &value);
	EXPECT_EQ(value, expected) << "render state " << state;
}
}

TEST(D3D9Device, CreatesWindowedDeviceWithTheGameParameters)
{
	cD3D9TestDevice device(1024, 768);
	ASSERT_NE(device.device, nullptr);
	EXPECT_EQ(device.parameters.BackBufferFormat, D3DFMT_X8R8G8B8);
	EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
	// 0x6C00000 bytes are 108 MiB, and the free texture memory has to lie above that, not merely
	// reach it.
	EXPECT_GT(device->GetAvailableTextureMem(), 0x6C00000u);

	D3DCAPS9 caps;
	ASSERT_EQ(device->GetDeviceCaps(&caps), D3D_OK);
	EXPECT_GE(caps.MaxTextureWidth, 2048u);
	EXPECT_GE(caps.MaxTextureHeight, 2048u);
	EXPECT_GE(caps.MaxUserClipPlanes, 4u);

	// Both getters add a reference to the surface they return, and it has to be given back; a
	// back-buffer reference still held blocks a later Reset, as LostDeviceRecoversThroughReset
	// shows.
	cReleaser<IDirect3DSurface9> backBuffer;
	cReleaser<IDirect3DSurface9> depth;
	ASSERT_EQ(device->GetRenderTarget(0, backBuffer.Out()), D3D_OK);
	ASSERT_EQ(device->GetDepthStencilSurface(depth.Out()), D3D_OK);
	D3DSURFACE_DESC desc;
	backBuffer->GetDesc(&desc);
	EXPECT_EQ(desc.Width, 1024u);
	EXPECT_EQ(desc.Height, 768u);
	// The descriptor is reused: from here on it describes the depth surface, so the back buffer's
	// size has to be checked before this call.
	depth->GetDesc(&desc);
	EXPECT_EQ(desc.Format, D3DFMT_D24S8);
	EXPECT_EQ(desc.Width, 1024u);
	EXPECT_EQ(desc.MultiSampleType, D3DMULTISAMPLE_NONE);

	D3DVIEWPORT9 viewport;
	device->GetViewport(&viewport);
	EXPECT_EQ(viewport.Width, 1024u);
	EXPECT_EQ(viewport.Height, 768u);
	EXPECT_EQ(viewport.MaxZ, 1.0f);

	// The defaults the game relies on without setting them.
	ExpectState(device.device, D3DRS_CULLMODE, D3DCULL_CCW);
	ExpectState(device.device, D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
	// Direct3D starts with depth testing on only when the device was created with an automatic
	// depth buffer, so this also depends on the creation parameters.
	ExpectState(device.device, D3DRS_ZENABLE, D3DZB_TRUE);
	ExpectState(device.device, D3DRS_ALPHATESTENABLE, FALSE);
	ExpectState(device.device, D3DRS_TEXTUREFACTOR, 0xFFFFFFFF);
	ExpectState(device.device, D3DRS_SRCBLENDALPHA, D3DBLEND_ONE);
	ExpectState(device.device, D3DRS_DESTBLENDALPHA, D3DBLEND_ZERO);
	DWORD value = 0;
	device->GetSamplerState(0, D3DSAMP_ADDRESSU, &value);
	EXPECT_EQ(value, DWORD(D3DTADDRESS_WRAP));
	device->GetSamplerState(0, D3DSAMP_MIPFILTER, &value);
	EXPECT_EQ(value, DWORD(D3DTEXF_NONE));
	// The default coordinate set of a stage is the stage's own number. Stage 3 is asked because at
	// stage 0 the right answer would be 0, the same as a value never written.
	device->GetTextureStageState(3, D3DTSS_TEXCOORDINDEX, &value);
	EXPECT_EQ(value, 3u);
}

TEST(D3D9Device, RefusesAWrongVersionAndMissingWindow)
{
	// A refused version number gives no object at all, so the caller sees a null pointer and not
	// an error code.
	EXPECT_EQ(Direct3DCreate9(32), nullptr);
	cD3D9TestDevice device;
	D3DPRESENT_PARAMETERS parameters = device.MakeParameters(64, 48);
	// The focus window passed to CreateDevice is null as well, so the device has no window to
	// present to; one of the two has to be given.
	parameters.hDeviceWindow = nullptr;
	IDirect3DDevice9* second = nullptr;
	EXPECT_EQ(device.d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0x24, &parameters, &second), D3DERR_INVALIDCALL);
	// The pointer starts as null, so this shows that the failed call handed out no device.
	EXPECT_EQ(second, nullptr);
}

TEST(D3D9Device, ClearFillsTheTargetAndPresentShowsIt)
{
	cD3D9TestDevice device;
	// The clear colour has alpha 0x80, so the comparison below also proves that the alpha byte is
	// stored and read back unchanged.
	ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0x80112233, 1.0f, 0), D3D_OK);
	// The loop asserts instead of expecting, so a wrong clear stops at the first bad pixel and
	// does not report every pixel of the target.
	sPixels pixels = device.Read();
	for (D3DCOLOR pixel : pixels.data)
		ASSERT_EQ(pixel, 0x80112233u);

	ASSERT_EQ(device->BeginScene(), D3D_OK);
	// Scenes do not nest, and Present is refused while one is open. Neither refusal closes the
	// scene, which is why the EndScene after them still succeeds.
	EXPECT_EQ(device->BeginScene(), D3DERR_INVALIDCALL);
	EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_INVALIDCALL);
	ASSERT_EQ(device->EndScene(), D3D_OK);
	EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
}

TEST(D3D9Device, ClearIsLimitedToTheViewportCountedFromTheTop)
{
	cD3D9TestDevice device;
	device->Clear(0, nullptr, D3DCLEAR_TARGET, kRed, 1.0f, 0);
	// Left 8, top 4, width 16 and height 10 cover x 8..23 and y 4..13. The pixels checked below
	// are two opposite corners inside and the direct neighbours outside each edge.
	D3DVIEWPORT9 viewport = { 8, 4, 16, 10, 0.0f, 1.0f };
	ASSERT_EQ(device->SetViewport(&viewport), D3D_OK);
	device->Clear(0, nullptr, D3DCLEAR_TARGET, kGreen, 1.0f, 0);

	sPixels pixels = device.Read();
	EXPECT_EQ(pixels.At(8, 4), kGreen);
	EXPECT_EQ(pixels.At(23, 13), kGreen);
	EXPECT_EQ(pixels.At(7, 4), kRed);
	EXPECT_EQ(pixels.At(8, 3), kRed);
	EXPECT_EQ(pixels.At(24, 13), kRed);
	EXPECT_EQ(pixels.At(23, 14), kRed);

	// Rectangles are cut to the viewport.
	D3DRECT rect = { 0, 0, 10, 6 };
	// The rectangle spans x 0..9 and y 0..5, its right and bottom edges being exclusive. Cut to
	// the viewport, only x 8..9 and y 4..5 turn black: (7, 5) lies in the rectangle but stays red,
	// while (10, 5) and (9, 6) stay green.
	device->Clear(1, &rect, D3DCLEAR_TARGET, kBlack, 1.0f, 0);
	pixels = device.Read();
	EXPECT_EQ(pixels.At(9, 5), kBlack);
	EXPECT_EQ(pixels.At(7, 5), kRed);
	EXPECT_EQ(pixels.At(10, 5), kGreen);
	EXPECT_EQ(pixels.At(9, 6), kGreen);
}

TEST(D3D9Device, ViewportsMustLieInTheRenderTarget)
{
	cD3D9TestDevice device;
	// The origin is inside the target, but 60 + 16 = 76 runs past the right edge. Such a viewport
	// is refused as a whole, not cut to fit.
	D3DVIEWPORT9 outside = { 60, 0, 16, 48, 0.0f, 1.0f };
	EXPECT_EQ(device->SetViewport(&outside), D3DERR_INVALIDCALL);
	D3DVIEWPORT9 empty = { 0, 0, 0, 48, 0.0f, 1.0f };
	EXPECT_EQ(device->SetViewport(&empty), D3DERR_INVALIDCALL);
}

// A 1920 by 1080 back buffer drawn through the centred 4:3 strip: the frame
// start clears the whole buffer, then draws only inside the strip.
TEST(D3D9Device, PillarboxStripAndBlackBars)
{
	cD3D9TestDevice device(1920, 1080, 480, 270);
	ASSERT_NE(device.device, nullptr);
	device->Clear(0, nullptr, D3DCLEAR_TARGET, kRed, 1.0f, 0);
	// Clear reaches only the current viewport, so the full one has to be set before the black
	// clear; with the strip still set from a frame before, the side bars would keep their old
	// colour.
	D3DVIEWPORT9 full = { 0, 0, 1920, 1080, 0.0f, 1.0f };
	device->SetViewport(&full);
	device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBlack, 1.0f, 0);
	// A 4:3 picture 1080 high is 1440 wide, which leaves (1920 - 1440) / 2 = 240 pixels on each
	// side: the strip is x 240..1679.
	D3DVIEWPORT9 strip = { 240, 0, 1440, 1080, 0.0f, 1.0f };
	ASSERT_EQ(device->SetViewport(&strip), D3D_OK);

	// A green quad over the whole strip (pixel coordinates of the viewport).
	device.SetFrameStates();
	device->SetRenderState(D3DRS_TEXTUREFACTOR, kGreen);
	device->BeginScene();
	// Pixel centres lie at whole coordinates in Direct3D 9, so edges at -0.5 and 1439.5 cover
	// exactly pixels 0..1439 of the viewport, which are 240..1679 of the back buffer.
	ASSERT_EQ(device.DrawQuads(QuadVertices(-0.5f, -0.5f, 1439.5f, 1079.5f), kFvfTex), D3D_OK);
	device->EndScene();
	EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);

	sPixels pixels = device.Read();
	// The first, middle and last rows are each checked at the outer columns and on both sides of
	// the two strip edges.
	for (UINT y : { 0u, 540u, 1079u })
	{
		EXPECT_EQ(pixels.At(0, y), kBlack);
		EXPECT_EQ(pixels.At(239, y), kBlack);
		EXPECT_EQ(pixels.At(240, y), kGreen);
		EXPECT_EQ(pixels.At(1679, y), kGreen);
		EXPECT_EQ(pixels.At(1680, y), kBlack);
		EXPECT_EQ(pixels.At(1919, y), kBlack);
	}
}

TEST(D3D9Device, DisplayModesFromTheDisplayUnderEveryDisplayFormat)
{
	cD3D9TestDevice device;
	for (D3DFORMAT format : { D3DFMT_X1R5G5B5, D3DFMT_R5G6B5, D3DFMT_R8G8B8, D3DFMT_X8R8G8B8 })
	{
		// Modes are counted and numbered separately for each format. Valid indices run from 0 to
		// count - 1, so asking for index count below has to fail.
		UINT count = device.d3d->GetAdapterModeCount(0, format);
		ASSERT_GT(count, 0u) << format;
		D3DDISPLAYMODE mode;
		ASSERT_EQ(device.d3d->EnumAdapterModes(0, format, 0, &mode), D3D_OK);
		EXPECT_EQ(mode.Format, format);
		EXPECT_GT(mode.Width, 0u);
		EXPECT_EQ(device.d3d->EnumAdapterModes(0, format, count, &mode), D3DERR_INVALIDCALL);
	}
	// A format with alpha is no display format, and adapter 0 is the only adapter; both questions
	// are answered with a count of 0, not with an error.
	EXPECT_EQ(device.d3d->GetAdapterModeCount(0, D3DFMT_A8R8G8B8), 0u);
	EXPECT_EQ(device.d3d->GetAdapterModeCount(1, D3DFMT_X8R8G8B8), 0u);

	// From here the modes come from this list instead of the display, so a format without an
	// entry, such as D3DFMT_R8G8B8, now has none.
	D3D9Test::SetAdapterModes({ { 800, 600, 60, D3DFMT_R5G6B5 }, { 1024, 768, 75, D3DFMT_X8R8G8B8 },
		{ 1280, 1024, 60, D3DFMT_X8R8G8B8 } });
	EXPECT_EQ(device.d3d->GetAdapterModeCount(0, D3DFMT_R5G6B5), 1u);
	EXPECT_EQ(device.d3d->GetAdapterModeCount(0, D3DFMT_X8R8G8B8), 2u);
	EXPECT_EQ(device.d3d->GetAdapterModeCount(0, D3DFMT_R8G8B8), 0u);
	D3DDISPLAYMODE mode;
	// Index 1 counts only the D3DFMT_X8R8G8B8 entries, so it finds the 1280 by 1024 mode, the
	// third of the whole list.
	device.d3d->EnumAdapterModes(0, D3DFMT_X8R8G8B8, 1, &mode);
	EXPECT_EQ(mode.Width, 1280u);
	EXPECT_EQ(mode.RefreshRate, 60u);
	// The list is set without naming a device, so it has to be emptied here for the tests that
	// follow. A fatal assertion added after the list is set would return early and skip this.
	D3D9Test::SetAdapterModes({});
}

TEST(D3D9Device, LostDeviceRecoversThroughReset)
{
	cD3D9TestDevice device;
	// The texture is made before the loss and kept through it. It does not count as a default-pool
	// resource below, so it does not block the reset.
	cReleaser<IDirect3DTexture9> managed(device.MakeTexture(1, 1, { 0xFF0000FF }));
	device->SetRenderState(D3DRS_TEXTUREFACTOR, 0x12345678);
	device->SetRenderState(D3DRS_LIGHTING, FALSE);

	// The device now goes through three states: lost, when even Reset fails; not reset, once
	// AllowReset is called; and working again after a successful Reset.
	D3D9Test::LoseDevice(device.device, false);
	EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
	EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
	// Drawing calls such as Clear still report success on a lost device. The loss shows in
	// TestCooperativeLevel, Present and Reset, so a frame loop has to look there.
	EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, kRed, 1.0f, 0), D3D_OK);
	// The new size differs from the old one, so the checks after the reset can tell the new back
	// buffer from the old.
	D3DPRESENT_PARAMETERS parameters = device.MakeParameters(96, 80);
	EXPECT_EQ(device->Reset(&parameters), D3DERR_DEVICELOST);

	D3D9Test::AllowReset(device.device);
	EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);

	// Default-pool resources and references to the old back buffer block the reset.
	IDirect3DTexture9* target = nullptr;
	ASSERT_EQ(device->CreateTexture(64, 48, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target,
		nullptr), D3D_OK);
	EXPECT_EQ(D3D9Test::CountDefaultPoolResources(device.device), 1u);
	EXPECT_EQ(device->Reset(&parameters), D3DERR_INVALIDCALL);
	target->Release();
	EXPECT_EQ(D3D9Test::CountDefaultPoolResources(device.device), 0u);
	IDirect3DSurface9* oldBackBuffer = nullptr;
	// GetRenderTarget adds a reference to the back buffer. The failed Reset leaves the device
	// waiting for a reset, so it can be tried again once the reference is released.
	device->GetRenderTarget(0, &oldBackBuffer);
	EXPECT_EQ(device->Reset(&parameters), D3DERR_INVALIDCALL);
	EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
	oldBackBuffer->Release();

	ASSERT_EQ(device->Reset(&parameters), D3D_OK);
	EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);

	// Every state is back to its default, the viewport covers the new back buffer.
	ExpectState(device.device, D3DRS_TEXTUREFACTOR, 0xFFFFFFFF);
	// Lighting was switched off before the loss, so TRUE here can only come from the reset.
	ExpectState(device.device, D3DRS_LIGHTING, TRUE);
	D3DVIEWPORT9 viewport;
	device->GetViewport(&viewport);
	EXPECT_EQ(viewport.Width, 96u);
	EXPECT_EQ(viewport.Height, 80u);

	// The managed texture survived and still draws.
	device.SetFrameStates();
	// The reset also dropped the bound texture and the frame states, so both have to be set again
	// before drawing, even though the texture itself still exists.
	device->SetTexture(0, managed.Get());
	device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBlack, 1.0f, 0);
	device->BeginScene();
	ASSERT_EQ(device.DrawQuads(QuadVertices(-0.5f, -0.5f, 95.5f, 79.5f), kFvfTex), D3D_OK);
	device->EndScene();
	sPixels pixels = device.Read();
	EXPECT_EQ(pixels.width, 96u);
	// The last pixel of the 96 by 80 target carries the texture's colour only if the whole new
	// area was drawn.
	EXPECT_EQ(pixels.At(95, 79), 0xFF0000FFu);
}

// Reset switches the window to full screen and back to a window of the
// back buffer's size; a 16-bit back-buffer format is accepted (and drawn
// with 8 bits per channel).
TEST(D3D9Device, ResetSwitchesFullScreenAndBack)
{
	cD3D9TestDevice device;
	D3DPRESENT_PARAMETERS fullScreen = device.MakeParameters(1024, 768);
	fullScreen.Windowed = FALSE;
	fullScreen.BackBufferFormat = D3DFMT_R5G6B5;
	ASSERT_EQ(device->Reset(&fullScreen), D3D_OK);
	EXPECT_TRUE(SDL_GetWindowFlags(device.window) & SDL_WINDOW_FULLSCREEN);
	device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0);
	EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
	sPixels pixels = device.Read();
	EXPECT_EQ(pixels.width, 1024u);
	// Pure green comes back exactly, in the far corner of the full-screen size.
	EXPECT_EQ(pixels.At(1023, 767), 0xFF00FF00u);

	D3DPRESENT_PARAMETERS windowed = device.MakeParameters(64, 48);
	ASSERT_EQ(device->Reset(&windowed), D3D_OK);
	EXPECT_FALSE(SDL_GetWindowFlags(device.window) & SDL_WINDOW_FULLSCREEN);
	int width = 0;
	int height = 0;
	SDL_GetWindowSize(device.window, &width, &height);
	EXPECT_EQ(width, 64);
	EXPECT_EQ(height, 48);

	// In a window, a size of 0 stands for the size of the client area; full screen has no such
	// fallback, so the call is refused.
	D3DPRESENT_PARAMETERS noSize = device.MakeParameters(0, 0);
	noSize.Windowed = FALSE;
	EXPECT_EQ(device->Reset(&noSize), D3DERR_INVALIDCALL);
	// A refused Reset costs the device its working state: it stays unusable until a Reset
	// succeeds, here with the windowed parameters used before.
	EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
	ASSERT_EQ(device->Reset(&windowed), D3D_OK);
}

TEST(D3D9Device, ATestDeviceLeavesTheWindowLayersVideoRunning)
{
	// The window layer starts the video once for the whole process.
	const int width = GetSystemMetrics(SM_CXSCREEN);
	ASSERT_GT(width, 0);
	{
		// The device lives only inside this block, so its destructor has run before the checks
		// below.
		cD3D9TestDevice device;
	}
	EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), width);
	SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
	// SDL can create a cursor only while its video part is running, so this would fail if the test
	// device had shut it down. The image may be freed before the cursor is used.
	SDL_Cursor* cursor = SDL_CreateColorCursor(image, 0, 0);
	SDL_FreeSurface(image);
	EXPECT_NE(cursor, nullptr) << SDL_GetError();
	SDL_FreeCursor(cursor);
}

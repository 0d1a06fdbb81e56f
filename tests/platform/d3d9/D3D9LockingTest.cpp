// Resource calls from another thread never wait for the drawing thread's
// present: they finish while a present is held inside its swap.

#include "tests/platform/d3d9/cD3D9TestDevice.h"

#include <chrono>
#include <future>
#include <thread>

namespace
{
constexpr D3DCOLOR kBlack = 0xFF000000;
constexpr D3DCOLOR kGreen = 0xFF00FF00;
constexpr D3DCOLOR kBlue = 0xFF0000FF;

// Long enough that only a thread stuck behind the held present runs out.
constexpr std::chrono::seconds kDeadlockWait(30);

// A loader's work: a texture and an index buffer created, locked, filled,
// unlocked and released; the texture the held frame drew with released for
// the last time; and a texture filled for the next frame, handed back.
IDirect3DTexture9* LoadWhilePresenting(IDirect3DDevice9* device, IDirect3DTexture9* drawnTexture)
{
	IDirect3DTexture9* texture = nullptr;
	if (device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr) != D3D_OK)
		return nullptr;
	cD3D9TestDevice::Fill(texture, 4, 4, std::vector<D3DCOLOR>(16, kGreen));
	texture->Release();

	IDirect3DIndexBuffer9* indices = nullptr;
	if (device->CreateIndexBuffer(12, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices, nullptr) != D3D_OK)
		return nullptr;
	void* data = nullptr;
	if (indices->Lock(0, 0, &data, 0) == D3D_OK)
	{
		std::memset(data, 0, 12);
		indices->Unlock();
	}
	indices->Release();

	drawnTexture->Release();

	IDirect3DTexture9* next = nullptr;
	if (device->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &next, nullptr) == D3D_OK)
		cD3D9TestDevice::Fill(next, 2, 2, std::vector<D3DCOLOR>(4, kBlue));
	return next;
}
}

TEST(D3D9Locking, ResourceCallsFromAnotherThreadFinishWhileAPresentIsHeldInItsSwap)
{
	cD3D9TestDevice device;
	ASSERT_NE(device.device, nullptr);
	device.SetFrameStates();
	device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBlack, 1.0f, 0);
	device->BeginScene();
	IDirect3DTexture9* drawn = device.MakeTexture(1, 1, { kGreen });
	device->SetTexture(0, drawn);
	ASSERT_EQ(device.DrawQuads(QuadVertices(-0.5f, -0.5f, 7.5f, 7.5f), kFvfTex), D3D_OK);
	device->SetTexture(0, nullptr);
	device->EndScene();

	// The loader starts once the present is inside its swap, and the swap
	// waits for the loader to finish (or for the deadlock wait to run out).
	std::promise<void> inSwap;
	std::future<IDirect3DTexture9*> loaded;
	std::thread loader;
	bool finishedWhileHeld = false;
	bool held = false;
	D3D9Test::HoldSwaps([&] {
		if (held)
			return;
		held = true;
		std::packaged_task<IDirect3DTexture9*()> load([&] { return LoadWhilePresenting(device.device, drawn); });
		loaded = load.get_future();
		loader = std::thread(std::move(load));
		finishedWhileHeld = loaded.wait_for(kDeadlockWait) == std::future_status::ready;
	});
	EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
	D3D9Test::HoldSwaps(nullptr);
	ASSERT_TRUE(loader.joinable());
	loader.join();
	EXPECT_TRUE(finishedWhileHeld) << "the loader waited for the present";

	// What the loader filled draws in the next frame.
	cReleaser<IDirect3DTexture9> next(loaded.get());
	ASSERT_NE(next.Get(), nullptr);
	device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBlack, 1.0f, 0);
	device->BeginScene();
	device->SetTexture(0, next.Get());
	ASSERT_EQ(device.DrawQuads(QuadVertices(-0.5f, -0.5f, 7.5f, 7.5f), kFvfTex), D3D_OK);
	device->SetTexture(0, nullptr);
	device->EndScene();
	EXPECT_EQ(device.Read().At(3, 3), kBlue);
}

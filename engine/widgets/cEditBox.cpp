#include "engine/widgets/cEditBox.h"

#include "engine/foundation/TextConversion.h"
#include "engine/graphics/cFontResource.h"
#include "engine/graphics/cGraphicsText.h"
#include "engine/input/cInputManager.h"
#include "engine/scene/cTextVisual.h"
#include "engine/sound/cSoundRegistry.h"
#include "engine/sound/cSoundResource.h"

namespace
{
const float kBlinkTime = 0.5f;
// The pause before a held key repeats, and between its repeats.
const float kRepeatTime = 0.25f;
}

cEditBox::cEditBox(const std::string& name, cSceneObject* parent)
	: cSceneObject(name, parent), m_visual(new cTextVisual(this))
{
	SetVisual(m_visual);
	cPropertyMap& properties = GetProperties().GetMap();
	properties.BindIntVariable("max_length", &m_maxLength);
	properties.BindString("sound", cDelegatePtr<std::string*>(),
		cDelegatePtr<std::string*>(MakeMemberDelegate(this, &cEditBox::OnSound)));
	m_visual->BindTextProperties(properties, cDelegatePtr<std::string*>());
	// The box keeps the text itself: writing it goes through the box.
	properties.BindString("text", cDelegatePtr<std::string*>(MakeMemberDelegate(this, &cEditBox::GetTextUtf8)),
		cDelegatePtr<std::string*>(MakeMemberDelegate(this, &cEditBox::OnText)));
}

cSceneObject* cEditBox::Create(const std::string& name, cSceneObject* parent)
{
	return new cEditBox(name, parent);
}

void cEditBox::OnSound(std::string* name)
{
	m_sound.BindByName<cSoundResource>(name->c_str());
}

void cEditBox::OnText(std::string* text)
{
	Utf8ToWide(*text, m_text);
	FireEvent("on_change");
	RefreshDisplay();
}

void cEditBox::GetTextUtf8(std::string* text)
{
	WideToUtf8(m_text, *text);
}

void cEditBox::RefreshDisplay()
{
	m_visual->SetText(m_cursorShown ? m_text + m_cursor : m_text);
}

void cEditBox::Update(float dt)
{
	cSceneObject::Update(dt);
	m_blinkTimer -= dt;
	if (!m_pressFrame)
		m_repeatTimer -= dt;
	m_pressFrame = false;
	if (m_blinkTimer < 0)
	{
		m_blinkTimer = kBlinkTime;
		m_cursorShown = !m_cursorShown;
		RefreshDisplay();
	}
}

bool cEditBox::HandleInput()
{
	cInputManager* input = cInputManager::GetInstance();
	// Every press once, in order, also one let go before this poll.
	const std::vector<int>& presses = input->GetKeyPresses();
	for (int key : presses)
		Press(key);
	// This frame's step passed before the press was read: a key counts as
	// held from the next frame on, so a long frame repeats nothing.
	m_pressFrame = !presses.empty();
	// Only the key pressed last repeats, while it stays held.
	if (m_repeatKey && !input->IsDown(cInputManager::kKeyboardSlot, m_repeatKey))
		m_repeatKey = 0;
	if (m_repeatKey && m_repeatTimer < 0)
		Press(m_repeatKey);
	return false;
}

void cEditBox::Press(int key)
{
	if (key == kEnter || key == kPadEnter)
	{
		m_repeatKey = 0;
		FireEvent("on_enter");
		return;
	}
	if (key == kBackspace)
	{
		m_repeatKey = key;
		Backspace();
		return;
	}
	std::wstring characters;
	if (!cInputManager::GetInstance()->ReadKeyText(key, characters))
		return;
	m_repeatKey = key;
	Type(characters);
}

void cEditBox::Backspace()
{
	m_repeatTimer = kRepeatTime;
	if (m_text.empty())
		return;
	m_text.pop_back();
	RefreshDisplay();
	FireEvent("on_change");
}

void cEditBox::Type(const std::wstring& characters)
{
	for (wchar_t character : characters)
		if (CanDraw(character))
			m_text += character;
	// A negative maximum keeps nothing.
	const size_t maxLength = m_maxLength > 0 ? size_t(m_maxLength) : 0;
	if (m_text.size() >= maxLength)
		m_text.resize(maxLength);
	else if (m_sound)
		cSoundRegistry::GetInstance()->Play(m_sound, false);
	RefreshDisplay();
	m_repeatTimer = kRepeatTime;
	FireEvent("on_change");
}

bool cEditBox::CanDraw(wchar_t character) const
{
	const cFontResource* font =
		Singletone<cGraphicsText>::Exists() ? cGraphicsText::GetInstance()->GetFont(m_visual->GetFontId()) : nullptr;
	if (!font)
		return true;
	const sFontData& data = font->GetData();
	const size_t code = size_t(character);
	if (code >= data.glyphs.size())
		return false;
	const sGlyph& glyph = data.glyphs[code];
	return float(int64_t(glyph.right) - glyph.left) * data.scale > 0;
}

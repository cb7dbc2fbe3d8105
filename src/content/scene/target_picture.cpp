// The target look in words and a colour swatch.
#include "content/scene/target_picture.h"

#include "character/character_manager.h"

namespace pindrow {

std::array<const char*, 5> TargetPicture::Describe(const CharacterStats& look) {
    const char* hair = look.hairType == HairType::LongHair    ? "Long hair"
                       : look.hairType == HairType::ShortHair ? "Short hair"
                                                              : "Undercut";
    return {look.man ? "Man" : "Woman", hair, look.muscle ? "Muscles" : "Slim", look.saya ? "Skirt" : "Trousers",
            look.heels ? "High heels" : "Sneakers"};
}

void TargetPicture::OnEnable() { Refresh(); }

void TargetPicture::OnFrame() {
    const CharacterManager* manager = CharacterManager::Instance.Get();
    if (manager && manager->targetStats.get() != shown) Refresh();
}

void TargetPicture::Refresh() {
    CharacterManager* manager = CharacterManager::Instance.Get();
    if (!manager || !manager->targetStats) return;
    CharacterStats& target = *manager->targetStats;
    shown = &target;
    const auto texts = Describe(target);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (Text* line = lines[i].Get()) line->SetText(texts[i]);
    }
    if (Image* swatch = hairSwatch.Get()) {
        Color c = target.HairColor();
        c.a = 1.0f;
        swatch->SetColor(c);
    }
}

}  // namespace pindrow

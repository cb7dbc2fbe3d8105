// Following a label's words.
#include "content/scene/text_shadow.h"

#include "platform/core/game_object.h"

namespace pindrow {

void TextShadow::OnLateFrame() {
    const Text* label = source.Get();
    Text* own = GetComponent<Text>();
    // Runs SetText only when the words differ; with the label or own Text missing, nothing
    // changes.
    if (label && own && own->GetText() != label->GetText()) own->SetText(label->GetText());
}

}  // namespace pindrow

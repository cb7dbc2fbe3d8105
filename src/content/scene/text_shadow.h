// TextShadow: keeps a dark copy of a label, drawn just under it, showing the same words as the
// label whenever the label's text changes (the meter's "Great", "Perfect" …), so light text
// reads over a light sky or track. Leans on UI text only.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/ui/text.h"

namespace pindrow {

class TextShadow : public Behaviour<TextShadow> {
public:
    // The label this object's Text follows.
    Ref<Text> source;

    // Copies the label's words once they differ (after the frame's updates have set them).
    void OnLateFrame() override;
    void VisitRefs(RefVisitor& visitor) override { visitor(source); }
};

}  // namespace pindrow

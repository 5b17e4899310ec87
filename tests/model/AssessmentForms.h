#pragma once

// What the explorer's drivers do with the program's two forms through the layer, on any
// backend: make them, count the groups' clicks, and put back the design's start.

#include "model/UserEvent.h"
#include "vcl/TButton.h"
#include "vcl/TRadioGroup.h"

#include <array>
#include <string>
#include <vector>

namespace assessment_forms {

vcl::TRadioGroup* Group(int group);
vcl::TButton* LayerButton(int button); // as glasgow_model::Button numbers them

// Both forms made and the main one shown, as the program starts; what handlers throw goes
// to `errors`, each group's OnClick calls to `clicks`. Both must outlive the forms.
void Create(std::vector<std::string>& errors, std::array<int, glasgow_model::GroupCount>& clicks);
void Destroy();

// The design's starting values put back, where making the windows anew takes far longer;
// the focus and the window in front are the driver's to put back.
void PutBackTheStart();

} // namespace assessment_forms

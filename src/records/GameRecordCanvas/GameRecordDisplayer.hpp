#pragma once

#include "engine/Component.hpp"
#include "engine/Node.hpp"
#include "engine/ui/PanelGroup.hpp"

namespace voxtrench::GameRecordCanvas {

// Fades the records panel in and out under EnterGameRecordCanvasAnimating, and switches its
// confirmation row between asking (the delete button alone) and confirming.
class GameRecordDisplayer final : public engine::Component {
  public:
    engine::Node* gameRecordCanvas = nullptr;
    engine::PanelGroup* gameRecordCanvasGroup = nullptr;
    engine::Node* deleteRecordButton = nullptr;
    engine::Node* areYouSureLabel = nullptr;
    engine::Node* deleteOKButton = nullptr;
    engine::Node* cancelButton = nullptr;

    // Both return at once; the fade runs over the following frames. The panel always opens
    // asking, even if it was closed while confirming.
    void Display();
    void Close();
    void DisplayConfirmMessage();
    void DeleteConfirmMessage();

  private:
    engine::Routine _Display();
    engine::Routine _Close();
    void ShowConfirmation(bool confirming);
};

}  // namespace voxtrench::GameRecordCanvas

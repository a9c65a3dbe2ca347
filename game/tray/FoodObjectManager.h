// The tray food of one tray-service level: locks and frees every food piece at once, and
// reveals the passengers' order sprites and opens their trays row by row, in serving order.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "game/shell/Singleton.h"

class FoodObjects;

class FoodObjectManager : public Singleton<FoodObjectManager> {
    ENGINE_COMPONENT(FoodObjectManager)
public:
    std::vector<engine::Ref<engine::Object>> orderSprite;
    std::vector<engine::Ref<engine::Animator>> tray;

    void describe(engine::FieldVisitor& f) override;

    void OpenComponent();
    void CloseComponent();
    void OpenSprite(int count);
    int RevealedCount() const { return child; }
    // "" when the tray in `scene` can serve every order of the walk, else why not (the tray
    // level's load check): each passenger's order needs a piece of its own on the tray, and the
    // stops may ask for no more orders than there are order pictures.
    std::string Lacks(const engine::Scene& scene) const;

protected:
    void onStart() override;

private:
    std::vector<engine::Ref<FoodObjects>> _foodObjects;
    int child = 0;
};

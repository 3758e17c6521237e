#pragma once
// Steps of a whole game, queued on the scripted host.
#include "game/tests/GameFixture.h"

class GameScript {
  public:
    explicit GameScript(GameFixture& game) : game_(game), host_(game.host), form_(*game.form) {}

    bool OnMenu() const {
        return form_.State == GameState::Ujjatek && form_.ScreenMode == 0 && !host_.Waiting();
    }

    GameScript& UntilMenu() {
        host_.AdvanceUntil([this] { return OnMenu(); });
        return *this;
    }
    // From the menu: "Új játék", then Space once the first question is picked.
    GameScript& NewGame() {
        host_.Click(game_.NewGame());
        return UntilWaitingForSpace().Space();
    }
    GameScript& UntilWaitingForSpace() {
        host_.AdvanceUntil([this] { return host_.Waiting(); });
        return *this;
    }
    GameScript& Space() {
        host_.Space();
        return *this;
    }
    // Clicks the correct answer, or a wrong one, and confirms with "Igen".
    GameScript& Answer(bool correctly) {
        host_.ClickAt([this, correctly] {
            int p = form_.CorrectPos;
            if (!correctly) p = p % 4 + 1;
            return game_.Answer(p);
        });
        host_.Click(game_.Yes());
        return *this;
    }
    GameScript& UntilPrizeScreen() {
        host_.AdvanceUntil([this] { return form_.ScreenMode == 2; });
        return *this;
    }
    // After the prize screen: Space for the next question, or the menu.
    GameScript& UntilNextQuestionOrMenu() {
        host_.AdvanceUntil([this] { return host_.Waiting() || OnMenu(); });
        host_.Then([this] {
            if (host_.Waiting()) form_.FormKeyPress(' ');
        });
        return *this;
    }
    GameScript& Then(std::function<void()> step) {
        host_.Then(std::move(step));
        return *this;
    }
    void Run() { host_.Run(); }

  private:
    GameFixture& game_;
    TestHost& host_;
    TForm1& form_;
};

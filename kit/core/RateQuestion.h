// When the rate-us question is asked: after every so many levels passed, until the player has answered it.
#pragma once

namespace Kit {

// every < 1 never asks; an answer (rated) stops the question for good.
inline bool RateQuestionDue(int levelsPassed, int every, bool rated) {
    return levelsPassed >= 1 && every >= 1 && levelsPassed % every == 0 && !rated;
}

} // namespace Kit

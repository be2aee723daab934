/*
 * Sets the flag before running the callback, so a nested Finished() returns at once.
 */
#include "src/core/CoroutineSettings.h"

void CoroutineSettings::Finished() {
    if (finished)
        return;
    finished = true;
    if (finishedCallback)
        finishedCallback();
}

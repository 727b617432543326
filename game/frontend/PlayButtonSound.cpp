/*
 * Passes a button press on to the shared audio controller.
 */
#include "game/frontend/PlayButtonSound.h"

#include "game/services/AudioController.h"

void PlayButtonSound::Play() {
    if (AudioController* controller = AudioController::Instance()) controller->PlayButtonSound();
}

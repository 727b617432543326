/*
 * Forwards the click to the AudioController and stays silent without one.
 */
#include "game/frontend/PlayButtonSound.h"

#include "game/frontend/AudioController.h"

void PlayButtonSound::Play() {
    if (AudioController* controller = AudioController::Instance()) controller->PlayButtonSound();
}

/*
 * Start sets the master volume and the icon from the sound-off flag. ChangeTiltTexture flips the
 * separate tilting flag and redraws the same icon, leaving the volume alone.
 */
#include "sound/SoundTextureChanger.h"

#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/audio/AudioListener.h>
#include <engine/render/Material.h>

#include "sound/StaticVariables.h"

ENGINE_REGISTER_COMPONENT(SoundTextureChanger);

void SoundTextureChanger::Start() {
  engine::AudioListener::setVolume(StaticVariables::soundOff ? 0.0f : 1.0f);
  Show(StaticVariables::soundOff ? _soundON : _soundOFF);
}

void SoundTextureChanger::ChangeTiltTexture() {
  StaticVariables::tilting = !StaticVariables::tilting;
  if (StaticVariables::tilting) {
    Show(_soundOFF);
  } else {
    engine::Log::Info("TiltFalse");
    Show(_soundON);
  }
}

void SoundTextureChanger::Show(const std::shared_ptr<engine::Texture>& texture) {
  if (!_target) return;
  // An existing material is changed in place, so anything sharing it changes too.
  if (!_target->material) _target->material = std::make_shared<engine::Material>();
  _target->material->mainTexture = texture;
}

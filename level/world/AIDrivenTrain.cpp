/*
 * Puts together a self-driving train on a line of its own beside a route. Whatever can be refused
 * is settled first (the train's file, its length, the route, the parallel line), and objects are
 * created after that, so a refusal has nothing to clear away. From then on distances are measured
 * along the new line, whose route is called "main", and no longer along the level's route.
 */
#include "level/world/AIDrivenTrain.h"

#include <algorithm>

#include <engine/Application.h>
#include <engine/Log.h>
#include <engine/Object.h>

#include "level/world/LevelProps.h"
#include "level/world/TrainTemplates.h"
#include "track/ParallelLine.h"
#include "track/TrackBuilder.h"
#include "track/TrackLayout.h"
#include "track/TrackLook.h"
#include "train/TrainBuilder.h"
#include "train/TrainDescription.h"
#include "train/Train_ai.h"

namespace {
constexpr double kLineLookStep = 4.0;
// Left between the train's last car and the start of its line.
constexpr double kTailRoom = 10.0;
}  // namespace

Train_ai* AIDrivenTrain::Build(const LevelDescription::CurveTrain& t, const TrackLayout& layout,
                               engine::Transform& parent, const std::string& name) {
  auto refuse = [&](const std::string& why) -> Train_ai* {
    engine::Log::Error("AI train " + name + " is left out: " + why);
    return nullptr;
  };
  const std::vector<TrainDescription> trains =
      TrainDescription::LoadAll(engine::Application::contentPath() + "/trains");
  // Matched by the number inside the description, so the order in which the files load does not
  // matter.
  auto found =
      std::find_if(trains.begin(), trains.end(), [&](const TrainDescription& d) { return d.number == t.train; });
  if (found == trains.end()) return refuse("train " + std::to_string(t.train) + " has no good file");
  TrainDescription cars = *found;
  // A negative count keeps the wagons of the train's own file; 0 and above replace them, in this
  // copy only.
  if (t.cars >= 0) cars.wagons = t.cars;
  // The train is later set down kRoomBehind along its line, so its whole length and the tail room
  // must fit in that distance: 50 m of train needs at least 60 m.
  if (TrainTemplates::Length(cars) + kTailRoom > LevelDescription::CurveTrain::kRoomBehind)
    return refuse("its train is too long for the room behind it");
  const TrackLayout::Route* route = layout.FindRoute(t.route);
  if (!route) return refuse("no route \"" + t.route + "\"");
  const float side = t.leftSide ? -1.0f : 1.0f;
  // The sign carries the side: an offset of 5 becomes -5 on the left and stays 5 on the right.
  const auto line = ParallelLine::Beside(*route->path, t.LineStart(), t.to, side * t.offset);
  if (!line) return refuse("its line does not lie beside a level stretch of the route");

  engine::Object& group = engine::Object::Create(name, &parent);
  engine::Object& rails = TrackBuilder::Build(*line, &group.transform());
  const TrackLayout& own = *rails.GetComponent<TrackLayout>();
  engine::Object& look = engine::Object::Create("TrackLook", &rails.transform());
  TrackLook::Build(look.transform(), own.Centreline("main", kLineLookStep));
  TrackPlacementSpec buffer;
  buffer.kind = "obstacle";
  buffer.name = "Buffer";
  // Measured back from the far end: on a 200 m line the buffer stands at 196 m.
  buffer.at = own.FindRoute("main")->path->length() - kBufferShort;
  buffer.offset = engine::Vector3(0, 0.8f, 0);
  buffer.size = engine::Vector3(3.2f, 1.6f, 1.2f);
  if (engine::Object* stop = TrackBuilder::AddPlacement(rails, buffer)) LevelProps::Obstacle(*stop, "buffer");

  engine::Object& train = TrainBuilder::BuildAI(cars, t.torque, t.speed, &group.transform());
  TrainTemplates::Dress(train, cars);
  // Uses the new line's layout: the same distance on the level's route would be another place.
  train.transform().SetPositionAndRotation(own.WorldPosition("main", LevelDescription::CurveTrain::kRoomBehind),
                                           own.WorldRotation("main", LevelDescription::CurveTrain::kRoomBehind));
  return train.GetComponent<Train_ai>();
}

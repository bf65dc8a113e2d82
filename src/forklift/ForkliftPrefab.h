// The prefabs of the forklifts, made in code from the type measures:
// "Forklift_0" .. "Forklift_3" (one per type), "Forklifts" (all four under
// the type chooser, what a level places) and "ForkliftDriver" (a driver
// alone, for the menu and the level summary).
//
// A forklift prefab:
//   Forklift_N
//     Customization      paint and decals of the whole model
//     Body               tag "Widlak": body, colliders, Forklift_Controller
//       FinishCollider   tag "FinishCollider"
//       WheelFL/FR/RL/RR wheel colliders; WheelModels/* follow them
//       Model/*          painted parts and details, Decals/Decal_NN
//       Mast (Drabinka2) tilts with the carriage
//         MastFrame/Drabinka rises with the carriage above drabinkaPoint
//       SteeringWheel, Lever   hinged cab controls
//       Driver           driver rig with all drivers
//       HeadCamera, HeadCameraRear, LookAt, Arrow, Smoke, Sounds/*
//     Widelki            tag "Forks": the carriage on its joint
//       ForkLeft, ForkRight   tag "Widlak"
//       CameraForks      the forks camera
#pragma once
#include "platform/engine/Reflection.h"

struct ForkliftDesign;

namespace ForkliftPrefab {
Json Build(const ForkliftDesign& design);
Json Chooser();
Json Driver();
// Makes the prefabs and their meshes known (once).
void Register();
}  // namespace ForkliftPrefab

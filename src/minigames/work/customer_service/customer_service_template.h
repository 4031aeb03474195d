#pragma once
// The laptop the calls are taken on: a full-screen desk with the open laptop, its screen showing the
// webcam picture of the customer, the problem, the two answers and the run's progress; and, out of
// sight beside the house, the little studio where the two customer figures stand before the webcam.
#include <memory>

#include "data/minigame_definition.h"

namespace Velmora::CustomerServiceMinigame {

// Names a test or a scenario finds the parts by, under the copy's root.
constexpr const char* LAPTOP_CANVAS = "LaptopCanvas";
constexpr const char* SCREEN1 = "LaptopCanvas/Laptop/Lid/Screen1";
constexpr const char* SCREEN2 = "LaptopCanvas/Laptop/Lid/Screen2";
// Below a screen layout.
constexpr const char* ANSWER0 = "Answers/Answer0";
constexpr const char* ANSWER1 = "Answers/Answer1";
constexpr const char* WEBCAM_PICTURE = "Webcam/Iris/Picture";
constexpr const char* PROBLEM_TEXT = "Problem/Text";
constexpr const char* CONTINUE_BUTTON = "ContinueButton";
constexpr const char* END_BUTTON = "EndButton";
constexpr const char* PROGRESS_FILL = "LaptopCanvas/Laptop/Lid/Progress/Track/Fill";
constexpr const char* STUDIO = "CustomerStudio";

// The template of the customer calls for this definition; the problem pools of
// data/minigames/customer_service.json are read once, here, and given to every copy.
std::shared_ptr<const MinigameTemplate> MakeCustomerServiceTemplate(const MinigameDefinition& definition);

}  // namespace Velmora::CustomerServiceMinigame

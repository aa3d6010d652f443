#include "rocket_data.h"

void ResetRocketData(RocketData& data) {
  const std::int32_t fins = data.NumFins;
  data = RocketData{};
  data.NumFins = fins;
}

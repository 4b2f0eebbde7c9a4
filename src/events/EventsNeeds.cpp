/*
 * Packs the local date into one integer, correcting tm's 1900-based year and 0-based month.
 */
#include "events/EventsNeeds.h"

#include <ctime>

int EventsNeeds::LocalDay() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

#pragma once
#include <string>

#include "services/ServiceEnums.h"
#include "services/ServiceSlot.h"

// What the facade asks of the games service (sign-in, leaderboard and achievement screens,
// reports). The component that carries it registers in Instance.
class GamesService {
 public:
  virtual ~GamesService() = default;
  // Signs in; once signed in, the screen of `purpose` follows.
  virtual void SignIn(SignInType purpose) = 0;
  virtual void Logout() = 0;
  virtual bool isSignIn() const = 0;
  virtual void ReportScore(const std::string& leaderboardId, long long score) = 0;
  virtual void ReportProgress(const std::string& achievementId, double progress) = 0;

  static inline ServiceSlot<GamesService> Instance;
};

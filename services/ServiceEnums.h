#pragma once
// The enumerations the game passes to the services library; values are those of the
// remote configuration document and of the library's callers.
#include <string_view>

// Advert source. In documents a source is written as its number; NONE, LOADING and
// NEWREQUEST also serve as the load state of an advert slot.
enum class ADS {
  QUILLON = 0,
  UNITY = 1,
  ADMOB = 2,
  VUNGLE = 3,
  IRONSOURCE = 4,
  FACEBOOK = 5,
  APPLOVIN = 6,
  MOPUB = 7,
  NONE = 8,
  LOADING = 9,
  NEWREQUEST = 10
};

// How a list of advert sources is walked.
enum class ADSHOWINGTYPE { NORMAL = 0, ROTATIONAL = 1, BACKUP_ROTATIONAL = 2 };

enum class ADTYPE { BANNER = 0, INTERSTITIAL = 1 };

// Where an interstitial request comes from.
enum class RequestPage { Menu_Page = 0, Game_Page = 1 };

// The three banner sizes: medium rectangle, standard banner, full-width adaptive banner.
enum class BannerType { Banner = 0, MiniBanner = 1, AdaptiveBanner = 2 };

// Where on the screen a banner sits.
enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

// Share targets.
enum class NativeShare { FACEBOOK = 0, TWITTER = 1, WHATSAPP = 2, INSTAGRAM = 3, COMMON = 4 };

// Which native alert dialog is open, so that its answer can be routed.
enum class NativeDialogType { EXITPAGE, SHAREPOPUP, RATEPOPUP, UPDATEPOPUP, NONE };

// Named analytics pages; the event sent is the member's name.
enum class Page {
  Menu_Page = 0,
  Game_Page = 1,
  LC_page = 2,
  LF_page = 3,
  Pause_To_Home = 4,
  Revive_Clicked = 5,
  Revive_Success = 6,
  QuillonAd_Clicked = 7,
  Level_Completed = 8,
  Level_Failed = 9,
  None = 10
};

// Social login kinds.
enum class LoginType { GUEST = 0, FACEBOOK = 1, TWITTER = 2 };

// Why the games service is signed in to: the screen or step that follows.
enum class SignInType { LEADERBOARD = 0, ACHEIVMENTS = 1, CLOUD_DATA = 2, NONE = 3 };

// What a caller of ExternalInterfaceHandler asks for.
enum class eBUTTON_CALL_STATE {
  None = 0,
  SignIn = 1,
  SignOut = 2,
  MoreGames = 7,
  ShareIt = 8,
  shareunlocktrains = 9,
  ShowLeaderboard = 10,
  ShowAchievement = 11,
  SubmitScore = 12,
  SubmitAchievement = 13,
  Rateit = 14,
  ShowFullScreenAds = 15,
  ShowPopUpAds = 16,
  Exit = 17
};

// Which full-screen advert placement.
enum class eADS_STATE { None = 0, Menu = 1, GamePlay = 2, LevelComplete = 3, LevelFailed = 4, Instruction = 5 };

// Achievement number: Achievement1 ... Achievement30 are 1 ... 30.
enum class eACHIEVEMENTS_STATE {
  None = 0,
  Achievement1 = 1,
  Achievement2 = 2,
  Achievement3 = 3,
  Achievement4 = 4,
  Achievement5 = 5,
  Achievement6 = 6,
  Achievement7 = 7,
  Achievement8 = 8,
  Achievement9 = 9,
  Achievement10 = 10,
  Achievement11 = 11,
  Achievement12 = 12,
  Achievement13 = 13,
  Achievement14 = 14,
  Achievement15 = 15,
  Achievement16 = 16,
  Achievement17 = 17,
  Achievement18 = 18,
  Achievement19 = 19,
  Achievement20 = 20,
  Achievement21 = 21,
  Achievement22 = 22,
  Achievement23 = 23,
  Achievement24 = 24,
  Achievement25 = 25,
  Achievement26 = 26,
  Achievement27 = 27,
  Achievement28 = 28,
  Achievement29 = 29,
  Achievement30 = 30
};

std::string_view ToString(Page page);
std::string_view ToString(eBUTTON_CALL_STATE state);

// The achievement rules, checked against the saved progress.
enum class eACHIEVEMENTSTAG {
  Unlock_Level_6 = 0,
  Unlock_Level_11 = 1,
  Unlock_Level_16 = 2,
  Unlock_Level_21 = 3,
  Unlock_Level_26 = 4,
  Unlock_Level_31 = 5,
  Unlock_AllTrains = 6,
  Complete_All_Levels_With_3_Stars = 7,
  Collect_50_Stars = 8,
  Collect_100_Stars = 9
};

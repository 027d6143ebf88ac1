/*
 * Builds filled-in examples of both configuration records, with links written as paths on the
 * server. Fields not assigned here keep the defaults of their structs.
 */
#include "services/config/SampleDocuments.h"

namespace {
const std::vector<std::string> kPromotedGames = {"com.quillon.trainsim", "com.quillon.busdriver",
                                                 "com.quillon.cargoship"};
}  // namespace

CommonData SampleDocuments::Common() {
  CommonData common;
  common.MenuAd.excludeMenuAds = kPromotedGames;
  common.MenuAd.QuillonAd.Landscape_Link = common.MenuAd.QuillonAd.Portrait_Link = "promo/quillon_ad.jpg";
  // Takes the first promoted game for both fields, so the list must not be empty.
  common.MenuAd.QuillonAd.PackageName = common.MoreGames = kPromotedGames.front();
  common.ExitPage.Landscape_Link = common.ExitPage.Portrait_Link = "pages/exit.html";
  common.MiniMoreGames.isEnabled = false;
  common.MiniMoreGames.version = 0;
  common.MiniMoreGames.folderLocation = "promo/allicons/";
  common.MiniMoreGames.miniGamesPkg = kPromotedGames;
  return common;
}

BaseData SampleDocuments::Base() {
  BaseData base;
  base.InterstitialAdsShowingType = base.RewardedAdsShowingType = ADSHOWINGTYPE::ROTATIONAL;
  base.MenuAds = {ADS::ADMOB, ADS::QUILLON};
  base.VideoAds = base.RewardVideoAds = base.InterstitialAds = {ADS::VUNGLE, ADS::UNITY, ADS::ADMOB};
  // Filled by position: enabled, levels, message, coins, not-now button. The order must follow the
  // members of RatePopUpData.
  base.RatePopUp = {false, {3, 7, 10}, "Enjoying Rail Run? Please rate us!", 100, false};
  base.SharePopUp = {{5, 8, 9}, "Share Rail Run with your friends!", 100};
  base.Share = {"share/facebook.html", "share/whatsapp.html", "share/twitter.html"};
  // 30 seconds for AdToAdDelay, 1 for each of the other two.
  base.AdsDelay = {30.0f, 1.0f, 1.0f};
  return base;
}

/*
 * Groups the links, package names and promotion settings that ServerDataHandler keeps beside
 * BaseData. Its Awake passes the links and the icon folder through MakerServer::At, so they may be
 * written as paths on the server; package names and MoreGames stay as written.
 */
#pragma once
#include <engine/Reflect.h>

#include <string>
#include <vector>

// The common configuration of the services library: set with the first scene, never downloaded.
struct CommonData {
  struct QuillonAdData {
    std::string Landscape_Link, Portrait_Link, PackageName;
    ENGINE_RECORD(("Landscape_Link", Landscape_Link), ("Portrait_Link", Portrait_Link), ("PackageName", PackageName))
  };
  struct MenuAdData {
    std::vector<std::string> excludeMenuAds;
    QuillonAdData QuillonAd;
    ENGINE_RECORD(("excludeMenuAds", excludeMenuAds), ("QuillonAd", QuillonAd))
  };
  struct ExitPageData {
    std::string Landscape_Link, Portrait_Link;
    ENGINE_RECORD(("Landscape_Link", Landscape_Link), ("Portrait_Link", Portrait_Link))
  };
  // folderLocation is resolved like a link, while the entries of miniGamesPkg are package names
  // and are not.
  struct MiniMoreGamesData {
    bool isEnabled = false;
    std::string folderLocation;
    std::vector<std::string> miniGamesPkg;
    int version = 0;
    ENGINE_RECORD(("isEnabled", isEnabled), ("folderLocation", folderLocation), ("miniGamesPkg", miniGamesPkg),
                  ("version", version))
  };
  // Only gameGifLink is resolved against the server.
  struct GifAdData {
    std::string gameGifLink, gamePackage, gameName;
    ENGINE_RECORD(("gameGifLink", gameGifLink), ("gamePackage", gamePackage), ("gameName", gameName))
  };

  MenuAdData MenuAd;
  ExitPageData ExitPage;
  std::string MoreGames;
  MiniMoreGamesData MiniMoreGames;
  GifAdData GifAd;

  ENGINE_RECORD(("MenuAd", MenuAd), ("ExitPage", ExitPage), ("MoreGames", MoreGames), ("MiniMoreGames", MiniMoreGames),
                ("GifAd", GifAd))
};

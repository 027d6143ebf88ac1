/*
 * Simulates an advert provider with a set fill rate, loading time and advert length. Full-screen
 * adverts add themselves to a list that Update ticks, and a due request is answered there through
 * the advert's events. Showing one hands its callbacks to the single view on the overlay, so one
 * can be up at a time. Banners are answered within Load and drawn as copies of a model object on
 * the same overlay. Both kinds draw on one shared fill credit.
 */
#include "services/desktop/TestAdvertising.h"

#include <engine/Log.h>
#include <engine/SettingsStore.h>
#include <engine/Time.h>
#include <engine/ui/RectTransform.h>

#include <algorithm>

#include "services/desktop/TestAdvertView.h"

namespace {

constexpr std::string_view kNoFill = "No fill";

// Banner sizes in reference pixels; the adaptive banner spans the screen.
engine::Vector2 BannerSize(BannerType size) {
  switch (size) {
    case BannerType::Banner:
      return {300, 250};
    case BannerType::MiniBanner:
      return {320, 50};
    case BannerType::AdaptiveBanner:
      break;
  }
  // A width of 0 is the mark by which Build recognises the banner that spans the screen.
  return {0, 60};
}

engine::RectTransform::Anchor AnchorOf(AdPosition position) {
  using A = engine::RectTransform::Anchor;
  switch (position) {
    case AdPosition::Top:
      return A::Top;
    case AdPosition::Bottom:
      return A::Bottom;
    case AdPosition::TopLeft:
      return A::TopLeft;
    case AdPosition::TopRight:
      return A::TopRight;
    case AdPosition::BottomLeft:
      return A::BottomLeft;
    case AdPosition::BottomRight:
      return A::BottomRight;
    case AdPosition::Center:
      break;
  }
  return A::Center;
}

}  // namespace

std::unique_ptr<AdvertisingSdk> AdvertisingSdk::Create() {
  if (Choice() == "none") return std::make_unique<TestAdvertising>(TestAdvertising::None());
  return std::make_unique<TestAdvertising>(TestAdvertising::FromSettings());
}

// A full-screen advert that is loaded, shown once and then loaded again. The caller owns it; the
// sdk's list holds plain pointers, so the advert takes itself off the list when destroyed, and
// Orphan cuts the link when the sdk goes first.
class TestAdvertising::Advert : public FullScreenAd {
 public:
  Advert(TestAdvertising& sdk, Kind kind) : sdk_(&sdk), kind_(kind) { sdk.adverts_.push_back(this); }
  ~Advert() override {
    if (sdk_) std::erase(sdk_->adverts_, this);
  }

  void Load() override {
    // A second request while one is waiting is ignored, so it neither moves the due time nor uses
    // up fill credit.
    if (loading_) return;
    loading_ = true;
    due_ = engine::Time::realtimeSinceStartup() + sdk_->options_.latencySeconds;
    fills_ = sdk_->Fills();  // answered by Tick, never inside Load
  }
  bool IsLoaded() const override { return loaded_; }
  void Show() override {
    TestAdvertView* view = loaded_ && sdk_ ? sdk_->View() : nullptr;
    // Being refused leaves loaded_ as it was, so an advert blocked by another one can still be
    // shown later.
    if (!view || view->shown()) {
      if (events.failedToPresent) events.failedToPresent(view ? "Another advert is showing" : "Not loaded");
      return;
    }
    loaded_ = false;  // an advert is shown once
    const bool rewarded = kind_ == Kind::Rewarded;
    const char* what = rewarded ? "adRewarded" : kind_ == Kind::AppOpen ? "adAppOpen" : "adInterstitial";
    // The view may outlive this advert: its calls check that the advert is still there.
    const std::weak_ptr<int> alive = life_;
    view->Show(
        what, sdk_->options_.advertSeconds, rewarded,
        [this, alive, rewarded] {
          if (!alive.expired() && rewarded && events.earnedReward) events.earnedReward();
        },
        [this, alive] {
          if (!alive.expired() && events.closed) events.closed();
        });
    if (events.presented) events.presented();
    if (events.paid) events.paid("USD", 0);
  }

  void Tick(double now) {
    if (loading_ && now >= due_) Answer();
  }
  void Orphan() { sdk_ = nullptr; }

 private:
  void Answer() {
    // The flags are settled before the events run, so a handler can call Show or request the next
    // advert at once.
    loading_ = false;
    loaded_ = fills_;
    if (fills_) {
      if (events.loaded) events.loaded();
    } else if (events.failedToLoad) {
      events.failedToLoad(std::string(kNoFill));
    }
  }

  TestAdvertising* sdk_;
  Kind kind_;
  // Owned by this advert alone, so weak pointers to it expire when the advert is destroyed; the
  // number in it is not used.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  bool loading_ = false;
  bool loaded_ = false;
  bool fills_ = false;
  double due_ = 0.0;
};

// Keeps a plain reference to the sdk, unlike Advert, so it must not be loaded or shown once the
// sdk is gone. The drawn copy belongs to the banner and is destroyed with it.
class TestAdvertising::Banner : public BannerAd {
 public:
  Banner(TestAdvertising& sdk, BannerType size, AdPosition position) : sdk_(sdk), size_(size), position_(position) {}
  ~Banner() override {
    if (engine::Object* shown = shown_.get()) engine::Object::Destroy(*shown);
  }

  // Decided at once and without an event. A later unfilled Load stops further Show calls but
  // leaves a visible banner up.
  void Load() override { filled_ = sdk_.Fills(); }
  void Show() override {
    if (!filled_) return;
    engine::Object* shown = shown_.get();
    if (!shown) shown = Build();
    if (shown) shown->SetActive(true);
  }
  void Hide() override {
    if (engine::Object* shown = shown_.get()) shown->SetActive(false);
  }

 private:
  engine::Object* Build() {
    engine::Object* overlay = sdk_.Overlay();
    engine::Transform* model = overlay ? overlay->transform().Find("TestBanner") : nullptr;
    if (!model) {
      engine::Log::Info("test banner shown (no overlay to draw it)");
      return nullptr;
    }
    engine::Object& copy = engine::Object::Instantiate(model->gameObject(), &overlay->transform());
    if (auto* rect = copy.GetComponent<engine::RectTransform>()) {
      rect->SetAnchor(AnchorOf(position_));
      const engine::Vector2 size = BannerSize(size_);
      // Comes after SetAnchor, which sets the edge: only the x anchors are replaced here, from 0
      // to 1, and the y anchors keep the banner at its place.
      if (size.x == 0) {
        // Full width along its edge.
        rect->setAnchorMin({0, rect->anchorMin().y});
        rect->setAnchorMax({1, rect->anchorMax().y});
      }
      rect->setSizeDelta(size);
    }
    shown_ = &copy;
    return &copy;
  }

  TestAdvertising& sdk_;
  BannerType size_;
  AdPosition position_;
  bool filled_ = false;
  engine::Ref<engine::Object> shown_;
};

TestAdvertising::Options TestAdvertising::FromSettings() {
  Options o;
  o.fillRate = std::clamp(engine::Settings::GetInt("AdFillRate", o.fillRate), 0, 100);
  // The setting is in milliseconds: 1000 becomes 1.0 second, and the limit of 60000 becomes 60.
  o.latencySeconds = std::clamp(engine::Settings::GetInt("AdLatencyMs", 1000), 0, 60000) / 1000.0;
  o.advertSeconds = std::clamp(engine::Settings::GetInt("AdSeconds", 5), 0, 120);
  return o;
}

TestAdvertising::TestAdvertising(Options options) : options_(options) {}

TestAdvertising::~TestAdvertising() {
  // Adverts belong to their callers and may outlive the sdk, so they must stop pointing to it.
  for (Advert* advert : adverts_) advert->Orphan();
}

void TestAdvertising::Initialize(std::function<void()> done) {
  engine::Log::Info("Test adverts: " + std::to_string(options_.fillRate) + " % fill, " +
                    std::to_string(static_cast<int>(options_.latencySeconds * 1000)) + " ms to load");
  if (done) done();
}

// Spreads the fills evenly instead of drawing lots, so a run can be repeated. At a rate of 30,
// from a credit of 0, the requests bring it to 30, 60, 90 and 120: the fourth is filled and leaves
// 20. The seventh and the tenth are filled next, which makes 3 in 10.
bool TestAdvertising::Fills() {
  fillCredit_ += options_.fillRate;
  if (fillCredit_ < 100) return false;
  fillCredit_ -= 100;
  return true;
}

TestAdvertView* TestAdvertising::View() {
  engine::Object* overlay = Overlay();
  return overlay ? overlay->GetComponentInChildren<TestAdvertView>(true) : nullptr;
}

std::unique_ptr<FullScreenAd> TestAdvertising::CreateInterstitial(const std::string&) {
  return std::make_unique<Advert>(*this, Kind::Interstitial);
}
std::unique_ptr<FullScreenAd> TestAdvertising::CreateRewarded(const std::string&) {
  return std::make_unique<Advert>(*this, Kind::Rewarded);
}
std::unique_ptr<FullScreenAd> TestAdvertising::CreateAppOpen(const std::string&) {
  return std::make_unique<Advert>(*this, Kind::AppOpen);
}
std::unique_ptr<BannerAd> TestAdvertising::CreateBanner(const std::string&, BannerType size, AdPosition position) {
  return std::make_unique<Banner>(*this, size, position);
}

void TestAdvertising::Update() {
  // Read once, so all adverts are measured against the same time. The loop goes by index and reads
  // the size anew, because iterators would not survive a change of the list.
  const double now = engine::Time::realtimeSinceStartup();
  // An answer may make a new request (the list grows) or drop an advert.
  for (size_t i = 0; i < adverts_.size(); ++i) adverts_[i]->Tick(now);
}

void TestAdvertising::OnApplicationPause(bool paused) {
  // The callback is told whether the game is active, the reverse of paused: a pause reports false.
  if (appStateChanged) appStateChanged(!paused);
}

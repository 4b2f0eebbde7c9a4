// A purchase with diamonds on disk: the check, the price, the grant, the save of the whole
// record and the item log queued on the request layer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "data/FormPoster.h"
#include "data/SaveData.h"
#include "data/StageDataExtra.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/ServerLocation.h"
#include "foundation/WebCallJsonManager.h"
#include "shopcore/BuyDiamondButton.h"
#include "support/DiamondCountForTests.h"

namespace {

struct ShopBench {
  ShopBench() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "fizzmelt-shop-XXXXXX").string();
    dir = ::mkdtemp(tmpl.data());
    engine::Log::SetConsole(false);
    SaveData::UseDataDir(dir);
    SaveData::UseShippedMaster(std::filesystem::path(FIZZMELT_BUILD_ASSETS) / "master.db");
    StageDataExtra::SetResourceFolder(FIZZMELT_SOURCE_ASSETS);
    engine = std::make_unique<engine::Engine>();
    engine->SetPreferencesFile(dir / "preferences.json");
    // Nothing listens here: the item log is queued and then refused, as when offline.
    ServerLocation::SetBaseUrl("http://127.0.0.1:9");
    Velmora::SceneScript::WebCall::Json::JsonManager::EnsureExists();
    save = engine->CreateObject("SaveData")->AddComponent<SaveData>();
  }
  ~ShopBench() {
    engine.reset();
    ServerLocation::SetBaseUrl("");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dir;
  std::unique_ptr<engine::Engine> engine;
  SaveData* save = nullptr;
};

void BM_PurchaseOnDisk(benchmark::State& state) {
  ShopBench bench;
  auto type = static_cast<ShopItemType>(state.range(0));
  int price = BuyDiamondButton::GetPriceButton(type);
  int bought = 0;
  for (auto _ : state) {
    DiamondCountForTests::Set(bench.save->data.diamondPoint, price);
    if (!BuyDiamondButton::Purchase(type)) state.SkipWithError("purchase refused");
    if (++bought % 32 == 0) {
      // Let the queued logs finish outside the measured time.
      state.PauseTiming();
      bench.engine->Frame();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_PurchaseOnDisk)
    ->Arg(static_cast<int>(ShopItemType::ReflectionOne))
    ->Arg(static_cast<int>(ShopItemType::CatCapacity2))
    ->Arg(static_cast<int>(ShopItemType::Bed2))
    ->Unit(benchmark::kMillisecond);

}  // namespace

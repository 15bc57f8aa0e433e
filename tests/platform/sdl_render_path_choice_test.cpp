// The choice of render path on every kind of machine: what is tried, in which order, what is
// taken and the words --verbose gives for it.
#include "platform/sdl/render_path_choice.h"

#include <gtest/gtest.h>

#include <string>

namespace crossword::sdl {
namespace {

// A machine as the attempts find it.
struct Machine {
  const char* forced;
  bool gpuDevice;
  bool rendererOpens;
  const char* openGlName;  // of the renderer SDL makes
  bool surfaceOpens;
  bool softwareRendererOpens;
};

struct Case {
  const char* name;
  Machine machine;
  const char* attempts;  // the steps tried, in order
  bool taken;
  RenderPath path;
  const char* words;
};

// Runs the choice against `machine`; the attempts made go to `attempts`.
RenderDecision Choose(const Machine& machine, std::string& attempts) {
  RenderFacts facts;
  facts.forced = machine.forced;
  facts.gpuDevice = machine.gpuDevice;
  const auto outcome = [](bool worked) { return worked ? Attempt::kWorked : Attempt::kFailed; };
  // Each path can be tried once; a choice that asks again loops, and the count ends it.
  for (int step = 0; step < 10; ++step) {
    RenderDecision decision = NextRenderStep(facts);
    switch (decision.step) {
      case RenderStep::kOpenRenderer:
        attempts += "renderer ";
        facts.renderer = outcome(machine.rendererOpens);
        if (machine.rendererOpens) {
          facts.rendererName = "opengl";
          facts.openGlName = machine.openGlName;
        }
        break;
      case RenderStep::kOpenSurface:
        attempts += "surface ";
        facts.surface = outcome(machine.surfaceOpens);
        break;
      case RenderStep::kOpenSoftwareRenderer:
        attempts += "software ";
        facts.softwareRenderer = outcome(machine.softwareRendererOpens);
        break;
      case RenderStep::kTake:
      case RenderStep::kGiveUp: return decision;
    }
  }
  ADD_FAILURE() << "the choice does not end";
  return {};
}

TEST(RenderPathChoiceTest, TriesAndTakesThePathTheMachineAllows) {
  constexpr auto kSurface = RenderPath::kWindowSurface;
  constexpr auto kRenderer = RenderPath::kRenderer;
  const Case cases[] = {
      {"a GPU with its driver",
       {"", true, true, "Mesa Intel(R) UHD Graphics 620", true, true},
       "renderer",
       true,
       kRenderer,
       "SDL's opengl renderer (Mesa Intel(R) UHD Graphics 620)"},
      {"a GPU whose OpenGL is software",
       {"", true, true, "llvmpipe (LLVM 15.0.6, 256 bits)", true, true},
       "renderer surface",
       true,
       kSurface,
       "the window's surface: OpenGL is software (llvmpipe (LLVM 15.0.6, 256 bits))"},
      {"software OpenGL and no surface",
       {"", true, true, "softpipe", false, true},
       "renderer surface software",
       true,
       kRenderer,
       "the window's surface: OpenGL is software (softpipe); SDL's software renderer instead"},
      {"a GPU but no renderer",
       {"", true, false, "", true, true},
       "renderer surface",
       true,
       kSurface,
       "the window's surface: no SDL renderer"},
      {"no renderer and no surface", {"", true, false, "", false, true}, "renderer surface", false, kSurface, ""},
      {"no GPU",
       {"", false, true, "llvmpipe", true, true},
       "surface",
       true,
       kSurface,
       "the window's surface: no GPU device"},
      {"no GPU and no surface",
       {"", false, true, "", false, true},
       "surface software",
       true,
       kRenderer,
       "the window's surface: no GPU device; SDL's software renderer instead"},
      {"nothing at all", {"", false, false, "", false, false}, "surface software", false, kSurface, ""},
      {"the surface forced",
       {"surface", true, true, "Mesa Intel(R) UHD Graphics 620", true, true},
       "surface",
       true,
       kSurface,
       "the window's surface (forced)"},
      {"the surface forced where there is none",
       {"surface", true, true, "", false, true},
       "surface software",
       true,
       kRenderer,
       "the window's surface (forced); SDL's software renderer instead"},
      {"a renderer forced",
       {"renderer", false, true, "llvmpipe", true, true},
       "renderer",
       true,
       kRenderer,
       "an SDL renderer (forced)"},
      {"a renderer forced where there is none",
       {"renderer", true, false, "", true, true},
       "renderer",
       false,
       kSurface,
       ""},
      {"an unknown value forces nothing",
       {"gpu", false, true, "", true, true},
       "surface",
       true,
       kSurface,
       "the window's surface: no GPU device"},
  };
  for (const Case& c : cases) {
    std::string attempts;
    const RenderDecision decision = Choose(c.machine, attempts);
    if (!attempts.empty()) attempts.pop_back();
    EXPECT_EQ(attempts, c.attempts) << c.name;
    ASSERT_EQ(decision.step, c.taken ? RenderStep::kTake : RenderStep::kGiveUp) << c.name;
    if (!c.taken) continue;
    EXPECT_EQ(decision.path, c.path) << c.name;
    EXPECT_EQ(decision.words, c.words) << c.name;
  }
}

TEST(RenderPathChoiceTest, SoftwareOpenGlIsToldByItsRendererString) {
  struct Name {
    const char* name;
    bool software;
  };
  for (const Name n :
       {Name{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Name{"softpipe", true},
        Name{"Mesa X11 Software Rasterizer", true}, Name{"swrast", true}, Name{"SWR (LLVM 11.0.1, 256 bits)", true},
        Name{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false}, Name{"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        Name{"AMD Radeon RX 580 (radeonsi)", false}, Name{"", false}}) {
    EXPECT_EQ(IsSoftwareOpenGl(n.name), n.software) << n.name;
  }
}

}  // namespace
}  // namespace crossword::sdl

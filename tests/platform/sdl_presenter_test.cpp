// The presenter's choice of render path when part of a path fails, on SDL's offscreen driver.
#include "platform/sdl/sdl_presenter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace crossword::sdl {
namespace {

SDL_Texture* NoTexture(SDL_Renderer* /*renderer*/) {
  SDL_SetError("no texture for this test");
  return nullptr;
}

class SdlPresenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = SDL_CreateWindow("test", 0, 0, 640, 480, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    unsetenv("CROSSWORD_RENDER_PATH");
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SDL_Window* window = nullptr;
};

TEST_F(SdlPresenterTest, ARendererWhoseTextureFailsIsNotKept) {
  setenv("CROSSWORD_RENDER_PATH", "renderer", 1);
  std::string error;
  {
    SdlPresenter presenter(NoTexture);
    EXPECT_FALSE(presenter.Open(window, error));
    EXPECT_EQ(error, "no texture for this test");
    EXPECT_EQ(presenter.Renderer(), nullptr);
    // The window has no renderer left: its own surface is there for the next path.
    EXPECT_EQ(SDL_GetRenderer(window), nullptr);
    EXPECT_NE(SDL_GetWindowSurface(window), nullptr) << SDL_GetError();
  }
  // With the texture it works, on a window that a failed attempt has not spoiled (and whose
  // surface, just taken, the presenter lets go of first, as SDL 2.28 and later ask).
  SdlPresenter presenter;
  EXPECT_TRUE(presenter.Open(window, error)) << error;
  EXPECT_NE(presenter.Renderer(), nullptr);
}

// A display whose surface the picture cannot use (16 bits a pixel, as many remote desktops
// give) leaves the window with a surface all the same; the software renderer that follows must
// still be made.
TEST_F(SdlPresenterTest, ARendererIsMadeForAWindowWhoseSurfaceWasTaken) {
  // The surface as the window surface path takes it: plain memory, not through a renderer.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
  ASSERT_NE(SDL_GetWindowSurface(window), nullptr) << SDL_GetError();
  setenv("CROSSWORD_RENDER_PATH", "renderer", 1);
  SdlPresenter presenter;
  std::string error;
  EXPECT_TRUE(presenter.Open(window, error)) << error;
  EXPECT_NE(presenter.Renderer(), nullptr);
}

}  // namespace
}  // namespace crossword::sdl

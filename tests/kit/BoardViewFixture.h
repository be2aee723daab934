// A board view over a literal core board in a scene on the virtual clock, drawn off screen by the main
// camera, for the kit's look and motion tests.
#pragma once

#include "engine/app/TestApplication.h"
#include "engine/platform/SdlRenderDevice.h"
#include "engine/present/Presenter.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "kit/FieldBoard.h"
#include "kit/core/Game.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

// Parses a text board into a one-field level, starts a core game on it and builds a scene whose
// camera frames that board. The constructor does all the setup in order and ends with one frame,
// so a test can read pixels or change the core board at once. After that, Frames moves time on,
// and Pixel and PixelAt sample the image. If no render device can be created, device and presenter
// stay null, and the two pixel methods must not be called.
class BoardViewFixture {
public:
    // rows of the board in the core's text notation, e.g. "r g b / # r- X".
    explicit BoardViewFixture(const std::string& boardText, int width = 480, int height = 480) {
        Kit::FieldData fd;
        fd.board = Kit::Board::Parse(boardText);
        fd.maxRows = fd.board.Rows();
        fd.maxCols = fd.board.Cols();
        // The level gets a copy, so fd stays usable below for sizing the camera.
        level.fields.push_back(fd);
        level.colorLimit = 6;
        game = std::make_unique<Kit::Game>(level, 1);
        Engine::SdlRenderOptions o;
        o.width = width;
        o.height = height;
        device = Engine::SdlRenderDevice::Create(o);
        if (device)
            presenter = std::make_unique<Engine::Presenter>(app, *device);
        else
            Engine::Camera::SetScreenSize(width, height);
        // The lambda fills camera and board, which the lines after LoadScene dereference, so the
        // scene has to be loaded before them.
        app.Scenes().AddScene("Board", [this](Engine::Scene& s) {
            Engine::SceneObject* cam = s.CreateObject("Main Camera");
            camera = cam->AddComponent<Engine::Camera>();
            Engine::SceneObject* o = s.CreateObject("Board");
            board = o->AddComponent<Kit::View::FieldBoard>();
            // This points into the vector's storage: adding fields to level later could move them
            // and leave the board with a dangling pointer.
            board->fieldData = &level.fields[0];
            board->game = game.get();
        });
        app.Scenes().LoadScene("Board");
        board->CreateField();
        const Engine::Vector3 centre = board->GetPosition();
        camera->transform().localPosition = {centre.x, centre.y, -10};
        // Half the longer side plus a margin of 0.4, because an orthographic size is half the
        // visible height. With 9 rows and squares 1.2 wide it is 9 * 1.2 / 2 + 0.4 = 5.8.
        camera->orthographicSize =
            static_cast<float>(std::max(fd.maxRows, fd.maxCols)) * board->squareWidth / 2 + 0.4f;
        Frames(1);
    }

    void Frames(int n, float dt = 1.0f / 60) { app.StepFrames(n, dt); }

    Engine::Rgba8 Pixel(int x, int yFromTop) {
        std::vector<std::uint8_t> px;
        device->ReadPixels(px);
        // Four bytes a pixel, rows stored from the top: at width 480, x 10 and yFromTop 2 give (2
        // * 480 + 10) * 4 = 3880.
        const std::size_t i = (static_cast<std::size_t>(yFromTop) * device->Width() + x) * 4;
        return {px[i], px[i + 1], px[i + 2], px[i + 3]};
    }
    // The device pixel at the centre of a square.
    Engine::Rgba8 PixelAt(int row, int col) {
        const Engine::Vector3 w = board->transform().Position() + board->CellLocal(Kit::CellOf(row, col));
        const Engine::Vector3 s = camera->WorldToScreenPoint(w);
        // Screen y grows upwards while image rows count down, hence the flip: with height 480, a
        // screen y of 100.7 becomes row 379.
        return Pixel(static_cast<int>(s.x), device->Height() - 1 - static_cast<int>(s.y));
    }
    Kit::Board& Core() { return game->field.board; }

    // Members are destroyed in reverse order, so presenter goes before the device and app it
    // refers to, and app's scene goes before the game and level its board points at. Keep this
    // order when adding members.
    Kit::LevelData level;
    std::unique_ptr<Kit::Game> game;
    Engine::TestApplication app;
    std::unique_ptr<Engine::SdlRenderDevice> device;
    std::unique_ptr<Engine::Presenter> presenter;
    Engine::Camera* camera = nullptr;
    Kit::View::FieldBoard* board = nullptr;
};

} // namespace TestSupport

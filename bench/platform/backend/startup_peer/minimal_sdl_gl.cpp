// The start-up peer of the game: the least an SDL2 + OpenGL 3.3 core program does to show one
// frame (video, a portrait window, a context, a clear, a swap), then a line on stdout, then a
// plain shutdown. The start-up benchmark times it against the game in the same run.
#include <cstdio>
#include <cstdlib>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

int main(int argc, char** argv) {
    const int width = argc > 2 ? std::atoi(argv[1]) : 540;
    const int height = argc > 2 ? std::atoi(argv[2]) : 960;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "minimal_sdl_gl: %s\n", SDL_GetError());
        return 3;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("peer", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "minimal_sdl_gl: %s\n", SDL_GetError());
        return 3;
    }
    SDL_GL_SetSwapInterval(0);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {}
    glViewport(0, 0, width, height);
    glClearColor(0.2f, 0.4f, 0.8f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    std::printf("first frame\n");
    std::fflush(stdout);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

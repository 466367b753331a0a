/* The yardstick for the desktop benchmark: the least a GLFW window with an OpenGL ES 2.0
 * context can do to show a frame 60 times a second, made as the game makes its window. It draws
 * one triangle with one program, and after every frame rewrites its frame count as JSON in the
 * file given, as the game's --state-file does, so that both are timed the same way.
 *
 * usage: bare_window STATE_FILE [WxH]
 */
#define GLFW_INCLUDE_ES2
#include <GLFW/glfw3.h>

#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static const char* kVertex =
    "attribute vec2 aPosition;\n"
    "void main() { gl_Position = vec4(aPosition, 0.0, 1.0); }\n";
static const char* kFragment =
    "precision mediump float;\n"
    "void main() { gl_FragColor = vec4(0.9, 0.5, 0.2, 1.0); }\n";

static GLuint Shader(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, NULL);
    glCompileShader(shader);
    return shader;
}

static double Now(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
}

static void WriteFrame(const char* path, long frame) {
    char temporary[4096];
    snprintf(temporary, sizeof temporary, "%s.tmp", path);
    FILE* out = fopen(temporary, "w");
    if (out == NULL) return;
    fprintf(out, "{\"frame\": %ld}\n", frame);
    fclose(out);
    rename(temporary, path);
}

int main(int argc, char** argv) {
    int width = 540, height = 960;
    if (argc < 2 || (argc > 2 && sscanf(argv[2], "%dx%d", &width, &height) != 2)) {
        fprintf(stderr, "usage: bare_window STATE_FILE [WxH]\n");
        return 2;
    }
    if (!glfwInit()) return 1;
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_DEPTH_BITS, 0);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    GLFWwindow* window = glfwCreateWindow(width, height, "Anchor", NULL, NULL);
    if (window == NULL) return 1;
    glfwMakeContextCurrent(window);
    glfwSwapInterval(1);

    GLuint program = glCreateProgram();
    glAttachShader(program, Shader(GL_VERTEX_SHADER, kVertex));
    glAttachShader(program, Shader(GL_FRAGMENT_SHADER, kFragment));
    glBindAttribLocation(program, 0, "aPosition");
    glLinkProgram(program);
    static const GLfloat kTriangle[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.0f, 0.5f};
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof kTriangle, kTriangle, GL_STATIC_DRAW);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, NULL);
    glEnableVertexAttribArray(0);

    /* A virtual screen does not hold the swap to the display, so the loop sleeps out the frame. */
    const double frameSeconds = 1.0 / 60.0;
    double next = Now();
    long frame = 0;
    while (!glfwWindowShouldClose(window)) {
        glfwPollEvents();
        glViewport(0, 0, width, height);
        glClearColor(0.05f, 0.06f, 0.09f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glfwSwapBuffers(window);
        WriteFrame(argv[1], ++frame);
        next += frameSeconds;
        const double wait = next - Now();
        if (wait > 0.0) {
            struct timespec pause = {(time_t)wait, (long)((wait - (double)(time_t)wait) * 1e9)};
            nanosleep(&pause, NULL);
        } else if (wait < -0.1) {
            next = Now();
        }
    }
    glfwTerminate();
    return 0;
}
